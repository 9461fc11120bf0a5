// Survival by sex and age class: each class's threshold is the rate rule with its own maximum,
// SURVIVAL keeps each class's animals at its rate, and classes all at SURV_PROB draw and keep
// exactly what the model's own SURVIVAL does.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "model/agent_word.h"
#include "model/animal_columns.h"
#include "model/rates.h"
#include "model/survival_classes.h"
#include "model/year_with_columns.h"
#include "model/yearly_cycle.h"

namespace zentrel {
namespace {

constexpr double kTwo32 = 4294967296.0;

uint64_t threshold_of(const ClassThresholds& thresholds, char sex, int32_t age) {
  const AGENT agent{sex, 0, age};
  return thresholds(load_agent(&agent), age);
}

// An age past the last class takes the last; a sex with the shorter list, its own last value.
TEST(SurvivalClasses, EachAgeTakesItsClassTheLastForOlderAges) {
  SurvivalClasses classes(0.0, 1.0);
  const std::vector<double> females{0.5, 0.75, 0.875};
  const std::vector<double> males{0.25};
  classes.set_maxima(females, males);
  const ClassThresholds thresholds = classes.thresholds(100);
  // With ALPHAS 0 the rate is the maximum: a threshold of floor(rate 2^32) + 1.
  const std::pair<int32_t, double> female_ages[] = {
      {0, 0.5}, {1, 0.75}, {2, 0.875}, {3, 0.875}, {40, 0.875}};
  for (const auto& [age, rate] : female_ages)
    EXPECT_EQ(threshold_of(thresholds, 'f', age), static_cast<uint64_t>(rate * kTwo32) + 1) << age;
  for (const int32_t age : {0, 1, 2, 9})
    EXPECT_EQ(threshold_of(thresholds, 'm', age), static_cast<uint64_t>(0.25 * kTwo32) + 1) << age;
}

// The density dependence is the model's: with ALPHAS 0.01 and BETAS 1 at N = 100 the denominator
// is 2, so a maximum of 0.8 survives at 0.4; at N = 300 it is 4, and 0.8 gives 0.2.
TEST(SurvivalClasses, ThresholdsFollowTheSizeAsTheRateRule) {
  SurvivalClasses classes(0.01, 1.0);
  const std::vector<double> females{0.8, 0.6};
  const std::vector<double> males{1.0};
  classes.set_maxima(females, males);
  const std::pair<int32_t, double> sizes[] = {{100, 2.0}, {300, 4.0}};
  for (const auto& [n, denominator] : sizes) {
    const ClassThresholds thresholds = classes.thresholds(n);
    EXPECT_EQ(threshold_of(thresholds, 'f', 0),
              static_cast<uint64_t>(std::floor(0.8 / denominator * kTwo32)) + 1);
    EXPECT_EQ(threshold_of(thresholds, 'f', 5),
              static_cast<uint64_t>(std::floor(0.6 / denominator * kTwo32)) + 1);
    EXPECT_EQ(threshold_of(thresholds, 'm', 2), survival_threshold(RATE(1.0, 0.01, 1.0, n)));
  }
}

// The rows kept for the sizes met are those of the year's maxima: new maxima give new rows, and
// sizes that share a slot (they differ by 256) keep their own.
TEST(SurvivalClasses, KeptRowsFollowTheMaximaAndTheSize) {
  SurvivalClasses classes(0.01, 1.0);
  const std::vector<double> before{0.8};
  const std::vector<double> after{0.4};
  classes.set_maxima(before, before);
  EXPECT_EQ(threshold_of(classes.thresholds(100), 'f', 0),
            survival_threshold(RATE(0.8, 0.01, 1.0, 100)));
  classes.set_maxima(after, before);
  EXPECT_EQ(threshold_of(classes.thresholds(100), 'f', 0),
            survival_threshold(RATE(0.4, 0.01, 1.0, 100)));
  EXPECT_EQ(threshold_of(classes.thresholds(100), 'm', 0),
            survival_threshold(RATE(0.8, 0.01, 1.0, 100)));
  for (const int32_t n : {100, 356, 100, 612})
    EXPECT_EQ(threshold_of(classes.thresholds(n), 'f', 3),
              survival_threshold(RATE(0.4, 0.01, 1.0, n)))
        << n;
}

// `per_class` agents of each sex and of each age from 0 to 5; MAX_AGE 4, so age 5 dies.
std::unique_ptr<SimulationState> classed_state(int32_t per_class, uint32_t seed) {
  auto state = std::make_unique<SimulationState>();
  state->SURV_PROB = 0.7;
  state->ALPHAS = 0.0;
  state->BETAS = 1.0;
  state->MAX_AGE = 4;
  for (int32_t k = 0; k < per_class; ++k)
    for (int32_t age = 0; age <= 5; ++age)
      for (const char sex : {'f', 'm'}) state->POPULATION.append(AGENT{sex, 0, age});
  state->generator.set_seed(seed);
  return state;
}

// Survivors by sex and AGE after the year (one above the class's age).
std::map<std::pair<char, int32_t>, int64_t> survivors(const SimulationState& state) {
  std::map<std::pair<char, int32_t>, int64_t> counts;
  for (int32_t j = 0; j < state.POPULATION.size(); ++j) {
    const AGENT& agent = state.POPULATION.data()[j];
    ++counts[{agent.SEX, agent.AGE}];
  }
  return counts;
}

// Without density dependence each class's share of survivors is binomial with the class's
// value: within 5 standard deviations, in the vector path's own pass and in the columns' pass.
TEST(SurvivalClasses, EachClassSurvivesAtItsValue) {
  constexpr int32_t kPerClass = 40000;
  const std::vector<double> females{0.5, 0.8, 0.9};
  const std::vector<double> males{0.3, 0.6};
  for (const bool with_columns : {false, true}) {
    SCOPED_TRACE(with_columns ? "columns" : "vector");
    auto state = classed_state(kPerClass, 2024u);
    SurvivalClasses classes(state->ALPHAS, state->BETAS);
    classes.set_maxima(females, males);
    state->survival_classes = &classes;
    if (with_columns) {
      AnimalColumns columns;
      SURVIVAL(
          *state, state->generator, [](int32_t) { return uint64_t{0}; }, columns);
    } else {
      SURVIVAL(*state, state->generator);
    }
    const auto counts = survivors(*state);
    for (int32_t age = 0; age <= 4; ++age)
      for (const auto& [sex, list] : {std::pair{'f', &females}, std::pair{'m', &males}}) {
        const double p = (*list)[std::min<std::size_t>(age, list->size() - 1)];
        const auto found = counts.find({sex, age + 1});
        const double share = found == counts.end() ? 0.0 : found->second / double(kPerClass);
        EXPECT_NEAR(share, p, 5 * std::sqrt(p * (1 - p) / kPerClass)) << sex << " age " << age;
      }
    EXPECT_EQ(counts.count({'f', 6}) + counts.count({'m', 6}), 0u) << "past MAX_AGE";
  }
}

// Classes all at SURV_PROB take the same outputs and keep the same agents as the model's own
// SURVIVAL, with a density dependence that matters.
TEST(SurvivalClasses, ClassesAtSurvProbAreTheModelsSurvival) {
  auto model = classed_state(3000, 99u);
  auto classed = classed_state(3000, 99u);
  for (SimulationState* state : {model.get(), classed.get()}) {
    state->ALPHAS = 0.0005;
    state->BETAS = 1.2;
  }
  SurvivalClasses classes(classed->ALPHAS, classed->BETAS);
  const std::vector<double> at_smax{0.7, 0.7, 0.7};
  const std::vector<double> one{0.7};
  classes.set_maxima(at_smax, one);
  classed->survival_classes = &classes;
  SURVIVAL(*model, model->generator);
  SURVIVAL(*classed, classed->generator);
  ASSERT_EQ(classed->POPULATION.size(), model->POPULATION.size());
  for (int32_t j = 0; j < model->POPULATION.size(); ++j)
    ASSERT_EQ(load_agent(classed->POPULATION.data() + j), load_agent(model->POPULATION.data() + j))
        << j;
  EXPECT_EQ(classed->MALES_AVAILABLE, model->MALES_AVAILABLE);
  EXPECT_EQ(classed->generator.next(), model->generator.next());
}

}  // namespace
}  // namespace zentrel
