// The sex ratio at birth: its threshold, the share of males REPRODUCTION then draws (within
// sampling error of the ratio asked for), and the projection's share of daughters.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "model/birth_draws.h"
#include "model/yearly_cycle.h"
#include "scenario/scenario_settings.h"
#include "tests/support/scripted_draws.h"

namespace zentrel {
namespace {

using testing::ScriptedDraws;

struct ThresholdCase {
  const char* name;
  double male_probability;
  uint64_t female_below;  // 2^32 (1 - P)
};

const ThresholdCase kThresholds[] = {
    {"Even", 0.5, 0x80000000u},
    {"NoMale", 0.0, uint64_t{1} << 32},
    {"AllMales", 1.0, 0},
    {"OneMaleInFour", 0.25, 0xC0000000u},
    {"ThreeMalesInFour", 0.75, 0x40000000u},
};

class FemaleThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(FemaleThreshold, IsTheShareOfFemalesOutOfTwoToThe32) {
  EXPECT_EQ(female_birth_threshold(GetParam().male_probability), GetParam().female_below);
}

INSTANTIATE_TEST_SUITE_P(Cases, FemaleThreshold, ::testing::ValuesIn(kThresholds),
                         [](const auto& info) { return info.param.name; });

// At one half the threshold's draw is the model's own top-bit draw, output by output.
TEST(SexBelow, AtOneHalfIsTheModelsDraw) {
  const SexBelow even{female_birth_threshold(0.5)};
  for (const uint32_t output : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xFFFFFFFFu})
    EXPECT_EQ(even(output), sex_from_draw(output)) << output;
}

// `females` mature females and one mature male, every female certain to give birth (Rmax 1, no
// density dependence), so each draws twice and the young are exactly `females`.
std::unique_ptr<SimulationState> breeding_state(int32_t females, double male_probability) {
  auto state = std::make_unique<SimulationState>();
  state->REP_PROB = 1.0;
  state->SURV_PROB = 1.0;
  state->ALPHAR = 0.0;
  state->ALPHAS = 0.0;
  state->BETAR = 1.0;
  state->BETAS = 1.0;
  state->MAX_AGE = 10;
  state->MALES_AVAILABLE = "yes";
  state->female_birth_below = female_birth_threshold(male_probability);
  state->POPULATION.append(AGENT{'m', 1, 5});
  for (int32_t k = 0; k < females; ++k) state->POPULATION.append(AGENT{'f', 1, 5});
  return state;
}

int32_t young_males(const SimulationState& state, int32_t parents) {
  int32_t males = 0;
  for (int32_t i = parents; i < state.POPULATION.size(); ++i)
    males += state.POPULATION[i].SEX == 'm' ? 1 : 0;
  return males;
}

class MalesAtBirth : public ::testing::TestWithParam<double> {};

// The males among 40000 young are Binomial(40000, P): within five standard deviations of 40000 P,
// and exactly none or all at P = 0 or 1.
TEST_P(MalesAtBirth, AreTheRatioWithinSamplingError) {
  const double p = GetParam();
  constexpr int32_t kFemales = 40000;
  auto state = breeding_state(kFemales, p);
  state->generator.set_seed(20240601u + static_cast<uint32_t>(p * 100));
  REPRODUCTION(*state, state->generator);
  ASSERT_EQ(state->POPULATION.size(), 1 + 2 * kFemales);
  const double expected = kFemales * p;
  const double sd = std::sqrt(kFemales * p * (1.0 - p));
  EXPECT_NEAR(young_males(*state, 1 + kFemales), expected, 5.0 * sd + 1e-9) << p;
}

INSTANTIATE_TEST_SUITE_P(Ratios, MalesAtBirth, ::testing::Values(0.0, 0.1, 0.3, 0.5, 0.7, 1.0),
                         [](const auto& info) {
                           return "Percent" +
                                  std::to_string(static_cast<int>(std::lround(info.param * 100)));
                         });

// Drawn one output at a time, a young is female exactly below the threshold: with one male in
// four, 0xBFFFFFFF is the last female output and 0xC0000000 the first male one.
TEST(MalesAtBirth, ScriptedDrawsSplitAtTheThreshold) {
  auto state = breeding_state(3, 0.25);
  ScriptedDraws draws{0, 0xBFFFFFFFu, 0, 0xC0000000u, 0, 0x40000000u};
  REPRODUCTION(*state, draws);
  ASSERT_TRUE(draws.all_used());
  ASSERT_EQ(state->POPULATION.size(), 7);
  EXPECT_EQ(state->POPULATION[4].SEX, 'f');
  EXPECT_EQ(state->POPULATION[5].SEX, 'm');
  EXPECT_EQ(state->POPULATION[6].SEX, 'f');
}

// The projection takes the sex ratio as the share of sons of its age-by-sex matrix, not as a
// factor of the rates: the factors stay 1 whatever P is, so that the share is counted once.
TEST(SexRatioProjection, LeavesTheRatesFactorsAlone) {
  for (const double p : {0.5, 0.25, 0.75, 1.0}) {
    ScenarioSettings settings;
    settings.sex_ratio = p;
    EXPECT_EQ(settings.projection_factors().reproduction, 1.0) << p;
    EXPECT_EQ(settings.projection_factors().survival, 1.0) << p;
    EXPECT_EQ(settings.is_off(), p == 0.5) << p;
  }
}

}  // namespace
}  // namespace zentrel
