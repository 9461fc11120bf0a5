// Survival by age as a force: its step points SURVIVAL to the classes, with each class's maximum
// for the year. Without variation the classes are the lists (SURV_PROB for a sex without one);
// a catastrophe multiplies every class; with variation each class is a Beta of its own mean and
// SMAX's coefficient of variation, every class driven by the year's one score.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/survival_classes.h"
#include "scenario/batch_forces.h"

namespace zentrel {
namespace {

constexpr double kSmax = 0.8;

// The batch's parameters as read, in a state of their own for each test.
std::unique_ptr<SimulationState> parameters() {
  auto state = std::make_unique<SimulationState>();
  state->SURV_PROB = kSmax;
  state->REP_PROB = 0.6;
  state->ALPHAS = 0.0;
  state->BETAS = 1.0;
  return state;
}

// The class maxima (the females' classes, then the males') after the year's steps.
std::vector<double> year_classes(BatchForces& forces, SimulationState& state) {
  YearContext context = forces.plan().context(state);
  forces.plan().before_reproduction(context, 1);
  if (state.survival_classes == nullptr) return {};
  const auto maxima = state.survival_classes->maxima();
  return {maxima.begin(), maxima.end()};
}

TEST(AgeSurvivalForce, ClassesAreTheListsAndSurvProbForASexWithout) {
  ScenarioSettings settings;
  settings.smax_females = {0.5, 0.9, 0.7};
  const auto state = parameters();
  BatchForces forces(settings, *state, 1);
  EXPECT_EQ(year_classes(forces, *state),
            (std::vector<double>{0.5, 0.9, 0.7, kSmax, kSmax, kSmax}));
  EXPECT_EQ(forces.stream().draws(), 0u);  // the lists alone draw nothing
}

TEST(AgeSurvivalForce, OffPointsSurvivalNowhere) {
  const auto state = parameters();
  BatchForces forces(ScenarioSettings{}, *state, 1);
  EXPECT_TRUE(year_classes(forces, *state).empty());
}

// A certain catastrophe halves every class, and the next year without one has them back.
TEST(AgeSurvivalForce, CatastropheMultipliesEveryClass) {
  ScenarioSettings settings;
  settings.smax_females = {0.5, 0.9};
  settings.smax_males = {0.6};
  settings.catastrophe_p = 1.0;
  settings.catastrophe_s = 0.5;
  const auto state = parameters();
  BatchForces forces(settings, *state, 1);
  EXPECT_EQ(year_classes(forces, *state), (std::vector<double>{0.25, 0.45, 0.3, 0.3}));
}

// Over many years each class's mean is its value and its standard deviation its value times
// ev_smax / SURV_PROB (within 5 standard errors of the mean, and 5 sd / sqrt(years) for the
// standard deviation, above its error of about sd / sqrt(2 years) for a Beta this narrow); and
// the classes move together: from one year to the next every class rises or falls as the first.
TEST(AgeSurvivalForce, EachClassVariesWithSmaxsCoefficientOfVariation) {
  ScenarioSettings settings;
  settings.ev_smax = 0.08;  // a coefficient of variation of 0.1
  settings.smax_females = {0.3, 0.9};
  settings.smax_males = {0.6};
  const auto state = parameters();
  BatchForces forces(settings, *state, 7);
  constexpr int kYears = 20000;
  const std::vector<double> means{0.3, 0.9, 0.6, 0.6};
  std::vector<double> sum(4, 0.0), squares(4, 0.0);
  std::vector<double> previous;
  int together = 0;
  for (int y = 0; y < kYears; ++y) {
    const std::vector<double> classes = year_classes(forces, *state);
    ASSERT_EQ(classes.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      sum[k] += classes[k];
      squares[k] += classes[k] * classes[k];
    }
    if (!previous.empty()) {
      bool same = true;
      for (std::size_t k = 1; k < 4; ++k)
        same &= (classes[k] > previous[k]) == (classes[0] > previous[0]);
      together += same ? 1 : 0;
    }
    previous = classes;
  }
  EXPECT_EQ(together, kYears - 1);
  for (std::size_t k = 0; k < 4; ++k) {
    const double sd = means[k] * 0.1;
    const double mean = sum[k] / kYears;
    const double variance = squares[k] / kYears - mean * mean;
    EXPECT_NEAR(mean, means[k], 5 * sd / std::sqrt(double(kYears))) << k;
    EXPECT_NEAR(std::sqrt(variance), sd, 5 * sd / std::sqrt(double(kYears))) << k;
  }
}

}  // namespace
}  // namespace zentrel
