#include "study/scenario_measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/year_array.h"

#include "scenario/force.h"
#include "tests/support/force_counts.h"
namespace zentrel {
namespace {

using testing::force_count;

// Two runs from 10 animals: one halves once and stays, one dies out in year 3.
std::vector<int32_t> two_runs() {
  // Runs lie one after the other, MAX_YEARS sizes each, so year y of the second run is at
  // MAX_YEARS + y - 1.
  std::vector<int32_t> sizes(2 * MAX_YEARS, 5);
  sizes[MAX_YEARS + 0] = 10;
  sizes[MAX_YEARS + 1] = 20;
  for (int y = 3; y <= MAX_YEARS; ++y) sizes[MAX_YEARS + y - 1] = 0;
  return sizes;
}

TEST(ScenarioMeasures, GrowthRateCountsOnlyYearsWithBothSizesAboveZero) {
  const ScenarioMeasures m = scenario_measures({}, two_runs(), 10, std::nullopt);
  // Run 1: ln(5/10) then 99 years of 0. Run 2: ln(10/10), ln(20/10); its later years have size 0.
  const std::vector<double> logs = [] {
    std::vector<double> v = {std::log(0.5), 0.0, std::log(2.0)};
    v.insert(v.end(), 99, 0.0);
    return v;
  }();
  // There are 1 + 2 + 99 = 102 logs; ln 0.5 and ln 2 cancel, so the mean is about 0. The deviation
  // divides by 101, one less than the count.
  double mean = 0;
  for (const double x : logs) mean += x / static_cast<double>(logs.size());
  double squares = 0;
  for (const double x : logs) squares += (x - mean) * (x - mean);
  ASSERT_TRUE(m.r_stochastic && m.r_stochastic_sd);
  EXPECT_NEAR(*m.r_stochastic, mean, 1e-15);
  EXPECT_NEAR(*m.r_stochastic_sd, std::sqrt(squares / static_cast<double>(logs.size() - 1)), 1e-15);
}

TEST(ScenarioMeasures, LateGrowthStartsTwoGenerationsIn) {
  // Generation time 1: the years from 3 on. Run 1 stays at 5 (0 each year), run 2 is extinct
  // from year 3: 98 years of 0. Without a projection there is none.
  ProjectionFigures figures;
  figures.growth = DeterministicGrowth{.lambda = 1.0, .r = 0.0, .r0 = 1.0, .generation_time = 1.0};
  const ScenarioMeasures m = scenario_measures({}, two_runs(), 10, figures);
  ASSERT_TRUE(m.r_stochastic_late);
  EXPECT_EQ(*m.r_stochastic_late, 0.0);
  // Generation time 0.5: from year 2, which holds run 2's ln 2 among 100 years.
  figures.growth->generation_time = 0.5;
  EXPECT_NEAR(*scenario_measures({}, two_runs(), 10, figures).r_stochastic_late,
              std::log(2.0) / 100, 1e-15);
  EXPECT_FALSE(scenario_measures({}, two_runs(), 10, std::nullopt).r_stochastic_late);
}

// A tally of `years` years with the catastrophe years and the harvest's shortfall given.
ScenarioTally tally_of(int64_t years, int64_t catastrophe_years, int64_t shortfall) {
  ScenarioTally tally;
  tally.years = years;
  force_count(tally, "catastrophe_year_share") = catastrophe_years;
  force_count(tally, "harvest_shortfall_mean") = shortfall;
  return tally;
}

// The place of a force measure among force_measures().
std::size_t slot_of(std::string_view column) {
  const auto measures = force_measures();
  for (std::size_t k = 0; k < measures.size(); ++k)
    if (measures[k]->column == column) return k;
  ADD_FAILURE() << column << " is no force measure";
  return 0;
}

std::optional<double> share(const ScenarioMeasures& m) {
  return m.force_values[slot_of("catastrophe_year_share")];
}
std::optional<double> shortfall(const ScenarioMeasures& m) {
  return m.force_values[slot_of("harvest_shortfall_mean")];
}

TEST(ScenarioMeasures, SharesAreOverYearsRunAndShortfallOverRuns) {
  const ScenarioMeasures m = scenario_measures(tally_of(200, 30, 7), two_runs(), 10, std::nullopt);
  EXPECT_EQ(share(m), 0.15);
  EXPECT_EQ(shortfall(m), 3.5);
}

TEST(ScenarioMeasures, ABatchWithoutScenarioHadNoCatastropheAndNoRunsHaveNoMeasures) {
  const ScenarioMeasures off = scenario_measures({}, two_runs(), 10, std::nullopt);
  EXPECT_EQ(share(off), 0.0);
  EXPECT_EQ(shortfall(off), 0.0);
  const ScenarioMeasures none = scenario_measures({}, {}, 10, std::nullopt);
  EXPECT_FALSE(share(none) || shortfall(none) || none.r_stochastic);
}

struct ShareCase {
  const char* name;
  ScenarioTally tally;
  int64_t runs;
  std::optional<double> share, shortfall;
};

// The summary's and the study's one computation: the share over the years counted, none
// without a year; the shortfall over the runs, none without a run.
const ShareCase kShares[] = {
    {"some", tally_of(400, 30, 10), 4, 0.075, 2.5},
    {"every_year", tally_of(100, 100, 0), 1, 1.0, 0.0},
    {"no_year", {}, 3, std::nullopt, 0.0},
    {"years_without_a_run", tally_of(100, 1, 2), 0, 0.01, std::nullopt},
};

class ScenarioShares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(ScenarioShares, AreOverYearsCountedAndRuns) {
  const ShareCase& c = GetParam();
  EXPECT_EQ(force_measure_value(c.tally, slot_of("catastrophe_year_share"), c.runs), c.share);
  EXPECT_EQ(force_measure_value(c.tally, slot_of("harvest_shortfall_mean"), c.runs), c.shortfall);
}

INSTANTIATE_TEST_SUITE_P(Tallies, ScenarioShares, ::testing::ValuesIn(kShares),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectionValues, AreTheFiguresInTheTablesOrderAndNoneWithoutThem) {
  ProjectionFigures figures;
  figures.growth =
      DeterministicGrowth{.lambda = 1.5, .r = std::log(1.5), .r0 = 2.0, .generation_time = 3.0};
  figures.n_equilibrium = 80.0;
  const auto values = projection_values(&figures);
  const Measure order[] = {Measure::kDetLambda, Measure::kDetR, Measure::kDetR0,
                           Measure::kDetGenerationTime, Measure::kDetNEquilibrium};
  const std::optional<double> expected[] = {1.5, std::log(1.5), 2.0, 3.0, 80.0};
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(values[i].measure, order[i]);
    EXPECT_EQ(values[i].value, expected[i]);
  }
  figures.growth.reset();
  EXPECT_FALSE(projection_values(&figures)[0].value);
  EXPECT_EQ(projection_values(&figures)[4].value, 80.0);
  for (const MeasureValue& value : projection_values(nullptr)) EXPECT_FALSE(value.value);
}

// 1089 catastrophe years of 8300: binary64 division gives the correctly rounded quotient; the
// summary's extended division, rounded again to binary64, gives the double just below it, as
// the summary always has.
TEST(ScenarioShares, EachDivisionKeepsItsOwnLastBit) {
  const ScenarioTally tally = tally_of(8300, 1089, 1089);
  const std::size_t share = slot_of("catastrophe_year_share");
  const std::size_t shortfall = slot_of("harvest_shortfall_mean");
  EXPECT_EQ(force_measure_value(tally, share, 1, Division::kBinary64), 0x1.0cb51cbefb6f7p-3);
  EXPECT_EQ(force_measure_value(tally, share, 1, Division::kExtended), 0x1.0cb51cbefb6f6p-3);
  EXPECT_EQ(force_measure_value(tally, shortfall, 8300, Division::kBinary64), 0x1.0cb51cbefb6f7p-3);
  EXPECT_EQ(force_measure_value(tally, shortfall, 8300, Division::kExtended), 0x1.0cb51cbefb6f6p-3);
}

// The mean litter size is the young over the litters, whatever the years and runs: 45 young of
// 30 litters are 1.5 young a litter; without a litter there is no mean, not a mean of 0.
TEST(ScenarioShares, MeanLitterSizeIsTheYoungOverTheLitters) {
  const std::size_t mean = slot_of("mean_litter_size");
  ASSERT_LT(mean + 1, force_measures().size());
  ScenarioTally tally = tally_of(500, 3, 4);
  tally.counts[mean] = 45;
  tally.counts[mean + 1] = 30;
  EXPECT_EQ(force_measure_value(tally, mean, 7), 1.5);
  const std::vector<int32_t> sizes(2 * MAX_YEARS, 10);
  EXPECT_EQ(scenario_measures(tally, sizes, 10, std::nullopt).force_values[mean], 1.5);
  tally.counts[mean] = 0;
  tally.counts[mean + 1] = 0;
  EXPECT_FALSE(force_measure_value(tally, mean, 7));
  EXPECT_FALSE(scenario_measures(tally, sizes, 10, std::nullopt).force_values[mean]);
}

}  // namespace
}  // namespace zentrel
