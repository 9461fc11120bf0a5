// The measures of runs shorter or longer than 100 years, worked by hand, and the sexes a batch
// counts after its last year.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "batch/parameter_texts.h"
#include "model/sex_counts.h"
#include "model/simulation_state.h"
#include "model/yearly_cycle.h"
#include "study/measures.h"
#include "study/risk_criterion.h"
#include "study/set_batch.h"

namespace zentrel {
namespace {

// A run of `years` years from 40 that falls to `floor` in year `drop` and stays there.
std::vector<int32_t> run(int years, int drop, int32_t floor) {
  std::vector<int32_t> sizes(static_cast<std::size_t>(years), 40);
  for (int y = drop; y <= years; ++y) sizes[static_cast<std::size_t>(y - 1)] = floor;
  return sizes;
}

std::vector<int32_t> joined(std::initializer_list<std::vector<int32_t>> runs) {
  std::vector<int32_t> all;
  for (const auto& r : runs) all.insert(all.end(), r.begin(), r.end());
  return all;
}

// Three runs of 20 years: extinct in year 5, extinct in year 20, alive at 7 after year 20.
TEST(HorizonMeasures, TwentyYearRunsAreMeasuredAsTwentyYearRuns) {
  const std::vector<int32_t> sizes = joined({run(20, 5, 0), run(20, 20, 0), run(20, 9, 7)});
  const int32_t thresholds[] = {10};
  const SetMeasures m = measure_runs(sizes, thresholds, 20);
  EXPECT_EQ(m.runs, 3);
  EXPECT_EQ(m.extinction.count, 2);
  EXPECT_DOUBLE_EQ(*m.years_to_extinction_mean_if_extinct, 12.5);  // (5 + 20) / 2
  EXPECT_EQ(*m.median_time_to_extinction, 20);  // two of three runs are extinct first in year 20
  EXPECT_DOUBLE_EQ(m.final_size->mean, 7.0 / 3.0);
  EXPECT_EQ(m.quasi_extinction[0].count, 3);  // every run falls below 10

  const std::vector<YearCurve> curves = year_curves(sizes, 40, thresholds, 20);
  ASSERT_EQ(curves.size(), 21u);  // years 0 to 20
  EXPECT_EQ(curves[4].extinct_by.count, 0);
  EXPECT_EQ(curves[5].extinct_by.count, 1);
  EXPECT_EQ(curves[19].extinct_by.count, 1);
  EXPECT_EQ(curves[20].extinct_by.count, 2);
  EXPECT_DOUBLE_EQ(*curves[20].mean, 7.0 / 3.0);

  // The extinction years of the criterion are the same years, none past the horizon.
  EXPECT_EQ(extinction_years_of(sizes, 20), (std::vector<int32_t>{5, 20}));
}

// A run of 300 years that dies out in year 250: its extinction is counted in year 250, not cut
// at year 100.
TEST(HorizonMeasures, ALongHorizonCountsTheYearsPastAHundred) {
  const std::vector<int32_t> sizes = joined({run(300, 250, 0), run(300, 301, 0)});
  const SetMeasures m = measure_runs(sizes, {}, 300);
  EXPECT_EQ(m.runs, 2);
  EXPECT_EQ(m.extinction.count, 1);
  EXPECT_DOUBLE_EQ(*m.years_to_extinction_mean_if_extinct, 250.0);
  EXPECT_EQ(*m.median_time_to_extinction, 250);  // one of two: half of them
  EXPECT_DOUBLE_EQ(m.final_size->mean, 20.0);
  const std::vector<YearCurve> curves = year_curves(sizes, 40, {}, 300);
  ASSERT_EQ(curves.size(), 301u);
  EXPECT_EQ(curves[249].extinct_by.count, 0);
  EXPECT_EQ(curves[250].extinct_by.count, 1);
  // The criterion's 100 years' window sees no extinction; the runs go on past it.
  const CriterionMeasures c = criterion_measures(extinction_years_of(sizes, 300), 2, 5.0, 300);
  ASSERT_TRUE(c.p_100y);
  EXPECT_EQ(c.p_100y->count, 0);
}

ParameterTexts still_texts(const char* n_ini, const char* n_sim) {
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_INI] = n_ini;
  texts[Parameter::N_SIM] = n_sim;
  texts[Parameter::REP_PROB] = "0";   // no births
  texts[Parameter::SURV_PROB] = "1";  // and, with no density effect, no deaths
  texts[Parameter::ALPHAS] = "0";
  texts[Parameter::MAX_AGE] = "200";  // no animal of ages 0 to 9 passes it in 40 years
  return texts;
}

// Without births or deaths a run ends with the females and males it started with: those
// STARTPOPULATION draws first from the batch's seed.
TEST(HorizonMeasures, WithoutBirthsOrDeathsTheSexesAreTheStartingOnes) {
  SimulationState start;
  start.N_INI = 30;
  start.generator.set_seed(41);
  STARTPOPULATION(start, start.generator);
  const SexCounts founders = count_sexes(start.POPULATION);
  ASSERT_EQ(founders.females + founders.males, 30);
  ASSERT_GT(founders.females, 0);
  ASSERT_GT(founders.males, 0);

  SimulationState simulation;
  SetScenario scenario;
  scenario.settings.years = 40;
  const SetBatchResult result = run_set_batch(simulation, still_texts("30", "1"), 41, {}, scenario);
  ASSERT_FALSE(result.error) << *result.error;
  EXPECT_EQ(result.years, 40);
  ASSERT_EQ(result.sizes.size(), 40u);
  for (const int32_t size : result.sizes) EXPECT_EQ(size, 30);
  EXPECT_EQ(result.final_females, founders.females);
  EXPECT_EQ(result.final_males, founders.males);
}

// Over several runs the sums of the sexes add up to the sum of the final sizes, run by run.
TEST(HorizonMeasures, TheSexesSumToTheFinalSizes) {
  SimulationState simulation;
  SetScenario scenario;
  scenario.settings.years = 35;
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_SIM] = "12";
  const SetBatchResult result = run_set_batch(simulation, texts, 8, {}, scenario);
  ASSERT_FALSE(result.error) << *result.error;
  ASSERT_EQ(result.runs(), 12);
  int64_t finals = 0;
  for (int32_t r = 0; r < 12; ++r) finals += result.sizes[static_cast<std::size_t>(r * 35 + 34)];
  EXPECT_GT(finals, 0);
  EXPECT_EQ(result.final_females + result.final_males, finals);
}

}  // namespace
}  // namespace zentrel
