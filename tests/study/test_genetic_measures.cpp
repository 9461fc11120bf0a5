// Genetics' measures at the horizon against what drift predicts: founders with alleles of their
// own have gene diversity 1 - 1/(2N), and a population held at N loses about 1/(2 Ne) of it per
// generation; and the mean with its Student t interval, worked by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "batch/parameter_texts.h"
#include "study/run_value_measures.h"
#include "study/set_batch.h"

namespace zentrel {
namespace {

struct GeneticBatch {
  int32_t animals;  // N_INI and the ceiling K
  int32_t years;
  int32_t runs;
  bool held = false;  // without density dependence: the ceiling holds the size at K
};

SetBatchResult run_genetics(const GeneticBatch& batch, uint32_t seed) {
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_INI] = std::to_string(batch.animals);
  texts[Parameter::N_SIM] = std::to_string(batch.runs);
  if (batch.held) {
    texts[Parameter::ALPHAS] = "0";
    texts[Parameter::ALPHAR] = "0";
  }
  SetScenario scenario;
  scenario.settings.genetics = 1;
  scenario.settings.loci = 40;
  scenario.settings.capacity = batch.animals;
  scenario.settings.years = batch.years;
  scenario.projection = true;
  SimulationState simulation;
  return run_set_batch(simulation, texts, seed, {}, scenario);
}

double mean_of(const SetBatchResult& result, RunValue value) {
  const auto mean = run_value_mean(result.scenario_tally.run_value(value));
  EXPECT_TRUE(mean.has_value());
  return mean ? mean->mean : -1.0;
}

TEST(GeneticMeasures, FoundersWithAllelesOfTheirOwnHaveOneLessOneOverTwoN) {
  for (const int32_t n : {10, 40}) {
    const SetBatchResult result = run_genetics({n, 1, 30}, 17);
    ASSERT_FALSE(result.error);
    // 2N alleles each 1/(2N) of the copies: 1 - 2N (1/(2N))^2. One year of births and deaths
    // moves it little.
    const double founders = 1.0 - 1.0 / (2.0 * n);
    EXPECT_NEAR(mean_of(result, RunValue::kGeneDiversity), founders, 0.25 / n) << n;
    EXPECT_NEAR(mean_of(result, RunValue::kGeneDiversityRetained), 1.0, 0.25 / n) << n;
    // Founders are unrelated: their young are not inbred.
    EXPECT_EQ(mean_of(result, RunValue::kInbreeding), 0.0) << n;
    EXPECT_LE(mean_of(result, RunValue::kAlleles), 2.0 * n) << n;
    EXPECT_GT(mean_of(result, RunValue::kAlleles), 1.5 * n) << n;
    // Every run is alive after a year: each has its values.
    EXPECT_EQ(result.scenario_tally.run_value(RunValue::kGeneDiversity).runs, 30);
  }
}

TEST(GeneticMeasures, APopulationHeldAtNLosesAboutOneOverTwoNePerGeneration) {
  constexpr int32_t kN = 40;
  constexpr int32_t kYears = 60;
  const SetBatchResult result = run_genetics({kN, kYears, 12, true}, 5);
  ASSERT_FALSE(result.error);
  ASSERT_EQ(result.sizes.back(), kN);
  ASSERT_TRUE(result.projection && result.projection->growth);
  const double generation = *result.projection->growth->generation_time;
  const double kept = mean_of(result, RunValue::kGeneDiversityRetained);
  ASSERT_GT(kept, 0.0);
  ASSERT_LT(kept, 1.0);
  // kept = (1 - 1/(2 Ne))^(years / G): the effective size the loss implies.
  const double per_generation = 1.0 - std::pow(kept, generation / kYears);
  const double effective = 1.0 / (2.0 * per_generation);
  // Overlapping generations, two sexes and unequal families make Ne smaller than N, within an
  // order of magnitude of it (about 0.6 N here).
  EXPECT_GT(effective, kN / 10.0) << "Ne " << effective << ", G " << generation;
  EXPECT_LT(effective, 2.0 * kN) << "Ne " << effective << ", G " << generation;
  // Inbreeding rises as diversity falls: F near 1 - kept, both from the same drift.
  EXPECT_NEAR(mean_of(result, RunValue::kInbreeding), 1.0 - kept, 0.5 * (1.0 - kept));
}

TEST(GeneticMeasures, WithoutLociOnlyTheInbreedingIsMeasured) {
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_SIM] = "5";
  SetScenario scenario;
  scenario.settings.genetics = 1;
  scenario.settings.capacity = 30;
  scenario.settings.years = 5;
  SimulationState simulation;
  const SetBatchResult result = run_set_batch(simulation, texts, 3, {}, scenario);
  EXPECT_EQ(result.scenario_tally.run_value(RunValue::kInbreeding).runs, 5);
  EXPECT_EQ(result.scenario_tally.run_value(RunValue::kGeneDiversity).runs, 0);
  EXPECT_EQ(result.scenario_tally.run_value(RunValue::kAlleles).runs, 0);
  EXPECT_FALSE(run_value_mean(result.scenario_tally.run_value(RunValue::kGeneDiversity)));
}

TEST(GeneticMeasures, ARunDeadAtItsHorizonHasNoValues) {
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_SIM] = "4";
  texts[Parameter::SURV_PROB] = "0";
  SetScenario scenario;
  scenario.settings.genetics = 1;
  scenario.settings.loci = 5;
  scenario.settings.years = 3;
  SimulationState simulation;
  const SetBatchResult result = run_set_batch(simulation, texts, 3, {}, scenario);
  for (const RunValueSums& sums : result.scenario_tally.run_values) EXPECT_EQ(sums.runs, 0);
}

struct MeanCase {
  const char* name;
  std::vector<double> values;
  double mean;
  std::optional<double> sd;
  std::optional<double> half;  // of the 95% interval
};

class RunValueMean : public ::testing::TestWithParam<MeanCase> {};

TEST_P(RunValueMean, IsTheMeanWithAStudentTInterval) {
  const MeanCase& c = GetParam();
  RunValueSums sums;
  for (const double value : c.values) sums.add(value);
  const auto m = run_value_mean(sums);
  ASSERT_TRUE(m);
  EXPECT_NEAR(m->mean, c.mean, 1e-12);
  ASSERT_EQ(m->sd.has_value(), c.sd.has_value());
  if (!c.sd) return;
  EXPECT_NEAR(*m->sd, *c.sd, 1e-7);
  ASSERT_TRUE(m->interval_95);
  EXPECT_NEAR(m->interval_95->low, std::max(0.0, c.mean - *c.half), 1e-5);
  EXPECT_NEAR(m->interval_95->high, c.mean + *c.half, 1e-5);
}

// t(0.975) is 12.706205 with one degree of freedom, 4.302653 with two, 2.776445 with four.
INSTANTIATE_TEST_SUITE_P(
    ByHand, RunValueMean,
    ::testing::Values(
        MeanCase{"One", {0.8}, 0.8, std::nullopt, std::nullopt},
        MeanCase{
            "Two", {0.5, 0.7}, 0.6, std::sqrt(0.02), 12.706205 * std::sqrt(0.02) / std::sqrt(2.0)},
        MeanCase{"Three", {1.0, 2.0, 3.0}, 2.0, 1.0, 4.302653 / std::sqrt(3.0)},
        MeanCase{"EqualFive", {0.9, 0.9, 0.9, 0.9, 0.9}, 0.9, 0.0, 0.0},
        // The low end is cut at 0: 0.001 - 12.706205 sqrt(0.000002) / sqrt(2) is below it.
        MeanCase{"NearZero",
                 {0.0, 0.002},
                 0.001,
                 std::sqrt(0.000002),
                 12.706205 * std::sqrt(0.000002) / std::sqrt(2.0)},
        MeanCase{"Five",
                 {2, 4, 4, 5, 5},
                 4.0,
                 std::sqrt(1.5),
                 2.776445 * std::sqrt(1.5) / std::sqrt(5.0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunValueMean, NoneWithoutARun) {
  EXPECT_FALSE(run_value_mean(RunValueSums{}));
}

}  // namespace
}  // namespace zentrel
