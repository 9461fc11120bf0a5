#include "study/measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "batch/parameter_texts.h"
#include "model/simulation_state.h"
#include "model/year_array.h"
#include "study/set_batch.h"

namespace zentrel {
namespace {

// Runs built year by year: a run that falls to `floor` in year `drop` and stays there, from a
// size of `start`.
std::vector<int32_t> run(int32_t start, int drop, int32_t floor) {
  std::vector<int32_t> sizes(MAX_YEARS, start);
  for (int y = drop; y <= MAX_YEARS; ++y) sizes[y - 1] = floor;
  return sizes;
}

std::vector<int32_t> runs(std::initializer_list<std::vector<int32_t>> list) {
  std::vector<int32_t> all;
  for (const auto& r : list) all.insert(all.end(), r.begin(), r.end());
  return all;
}

// A run that dies out in year `year`, from 40; never dies out past 100.
std::vector<int32_t> dies_in(int year) {
  return run(40, year, 0);
}

// The upper end of the Wilson 95% interval of 0 out of n: z^2 / (n + z^2).
double wilson_high_of_none(double n) {
  const double z2 = 1.959963984540054 * 1.959963984540054;
  return z2 / (n + z2);
}

TEST(Measures, ExtinctionYearsQuasiExtinctionAndMinimumByHand) {
  // Extinct in year 10 and in year 31; one falls to 5 and stays; one never falls below 40.
  const auto sizes = runs({run(40, 10, 0), run(40, 31, 0), run(40, 50, 5), run(40, 101, 0)});
  const std::vector<int32_t> thresholds{1, 10, 41};
  const SetMeasures m = measure_runs(sizes, thresholds);
  EXPECT_EQ(m.runs, 4);
  EXPECT_EQ(m.extinction.count, 2);
  EXPECT_EQ(*m.extinction.share, 0.5);
  // Half of all four runs are extinct first by year 31; the two extinct ones died at 20.5 on
  // average.
  EXPECT_EQ(m.median_time_to_extinction, 31);
  EXPECT_EQ(*m.years_to_extinction_mean_if_extinct, 20.5);
  EXPECT_EQ(*m.years_to_extinction_median_if_extinct, 20.5);
  ASSERT_EQ(m.quasi_extinction.size(), 3u);
  EXPECT_EQ(m.quasi_extinction[0].count, 2);  // below 1: the extinct runs
  EXPECT_EQ(m.quasi_extinction[1].count, 3);  // below 10
  EXPECT_EQ(m.quasi_extinction[2].count, 4);  // below 41: every run
  EXPECT_EQ(m.minimum_abundance->mean, (0 + 0 + 5 + 40) / 4.0);
  EXPECT_EQ(m.final_size->mean, (0 + 0 + 5 + 40) / 4.0);
  EXPECT_EQ(*m.final_quantiles[2], 2.5);  // median of 0, 0, 5, 40
}

TEST(Measures, NoExtinctRunLeavesTheExtinctionYearsEmpty) {
  const auto sizes = runs({run(30, 101, 0), run(30, 101, 0)});
  const SetMeasures m = measure_runs(sizes, std::vector<int32_t>{10});
  EXPECT_EQ(m.extinction.count, 0);
  EXPECT_FALSE(m.median_time_to_extinction);
  EXPECT_FALSE(m.years_to_extinction_mean_if_extinct);
  EXPECT_FALSE(m.years_to_extinction_median_if_extinct);
  EXPECT_EQ(m.extinction.interval_95->low, 0.0);
  EXPECT_EQ(*m.final_size->sd, 0.0);
  for (const auto& q : m.final_quantiles) EXPECT_EQ(*q, 30.0);
}

TEST(Measures, NoRunsGiveNoValues) {
  const SetMeasures m = measure_runs({}, std::vector<int32_t>{10});
  EXPECT_EQ(m.runs, 0);
  EXPECT_FALSE(m.extinction.share);
  EXPECT_FALSE(m.extinction.interval_95);
  EXPECT_FALSE(m.median_time_to_extinction);
  EXPECT_FALSE(m.final_size);
  EXPECT_FALSE(m.final_quantiles[0]);
  const auto curves = year_curves({}, 30, std::vector<int32_t>{10});
  ASSERT_EQ(curves.size(), 101u);
  EXPECT_FALSE(curves[0].mean);
  EXPECT_FALSE(curves[0].extinct_by.share);
  EXPECT_FALSE(curves[100].quasi_extinct_by[0].share);
}

// The median time to extinction by hand: the first year by which the share of ALL runs extinct
// reaches one half.
struct MedianCase {
  const char* name;
  std::vector<int32_t> sizes;
  std::optional<int> median;
};

class MedianTimeToExtinction : public ::testing::TestWithParam<MedianCase> {};

TEST_P(MedianTimeToExtinction, IsTheFirstYearWithHalfTheRunsExtinct) {
  EXPECT_EQ(measure_runs(GetParam().sizes, {}).median_time_to_extinction, GetParam().median);
}

INSTANTIATE_TEST_SUITE_P(
    Measures, MedianTimeToExtinction,
    ::testing::Values(
        // 2 of 4 extinct by year 31: exactly one half counts.
        MedianCase{"HalfReachedExactly",
                   runs({dies_in(10), dies_in(31), dies_in(101), dies_in(101)}), 31},
        // 1 of 3 by year 7, 2 of 3 by year 20.
        MedianCase{"OddNumberOfRuns", runs({dies_in(20), dies_in(7), dies_in(101)}), 20},
        // 1 of 3 extinct after year 100: never half.
        MedianCase{"FewerThanHalfEver", runs({dies_in(5), dies_in(101), dies_in(101)}),
                   std::nullopt},
        MedianCase{"OneRunDeadInYearOne", dies_in(1), 1},
        MedianCase{"OneRunDeadInTheLastYear", dies_in(100), 100},
        MedianCase{"OneRunAlive", dies_in(101), std::nullopt},
        // 3 of 5 needed: the extinction years 3, 60, 90 in any order.
        MedianCase{"ThirdOfFiveExtinctions",
                   runs({dies_in(60), dies_in(101), dies_in(3), dies_in(90), dies_in(101)}), 90},
        // A run at a size of 1 is not extinct.
        MedianCase{"SmallIsNotExtinct", runs({run(40, 2, 1), run(40, 2, 1), dies_in(50)}),
                   std::nullopt},
        MedianCase{"NoRuns", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Measures, PooledMedianIsOverTheReplicatesRunsTogether) {
  const auto first = runs({dies_in(10), dies_in(101)});
  const auto second = runs({dies_in(40), dies_in(70)});
  EXPECT_EQ(measure_runs(first, {}).median_time_to_extinction, 10);
  EXPECT_EQ(measure_runs(second, {}).median_time_to_extinction, 40);
  // 2 of the 4 runs are extinct first by year 40; neither replicate's median nor their mean.
  const auto pooled = runs({first, second});
  EXPECT_EQ(measure_runs(pooled, {}).median_time_to_extinction, 40);
  EXPECT_EQ(median_time_to_extinction({10, 40, 70}, 4), 40);
}

// The minimum abundance's normal interval, mean -+ z sd / sqrt(n), never reaches below 0.
struct MinimumCase {
  const char* name;
  std::vector<int32_t> minimums;  // each run stays at its size all along
  double low;
  double high;
};

class MinimumAbundanceInterval : public ::testing::TestWithParam<MinimumCase> {};

TEST_P(MinimumAbundanceInterval, IsTheNormalIntervalClippedAtZero) {
  std::vector<int32_t> sizes;
  for (const int32_t size : GetParam().minimums) {
    const auto r = run(size, 101, 0);
    sizes.insert(sizes.end(), r.begin(), r.end());
  }
  const SetMeasures m = measure_runs(sizes, {});
  ASSERT_TRUE(m.minimum_abundance->interval_95);
  EXPECT_GE(m.minimum_abundance->interval_95->low, 0.0);
  EXPECT_NEAR(m.minimum_abundance->interval_95->low, GetParam().low, 1e-12);
  EXPECT_NEAR(m.minimum_abundance->interval_95->high, GetParam().high, 1e-12);
}

constexpr double kZ = 1.959963984540054;

INSTANTIATE_TEST_SUITE_P(
    Measures, MinimumAbundanceInterval,
    ::testing::Values(
        // Every run extinct: mean 0, sd 0.
        MinimumCase{"EveryRunExtinct", {0, 0, 0, 0}, 0.0, 0.0},
        // Mean 3, sd sqrt((3 * 9 + 81) / 3) = 6, se 3: 3 - 1.96 * 3 < 0.
        MinimumCase{"NormalLowEndBelowZero", {0, 0, 0, 12}, 0.0, 3 + kZ * 3},
        // Mean 1, sd sqrt(2), se 1: 1 - 1.96 < 0.
        MinimumCase{"TwoRunsNearZero", {0, 2}, 0.0, 1 + kZ},
        // Mean 25, sd sqrt(500 / 3), se sqrt(500 / 12): the low end stays as it is.
        MinimumCase{"FarFromZero",
                    {10, 20, 30, 40},
                    25 - kZ* std::sqrt(500.0 / 12),
                    25 + kZ* std::sqrt(500.0 / 12)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Measures, OneConstantIsTheNormal975Quantile) {
  EXPECT_EQ(kZ975, 1.959963984540054);
}

TEST(YearCurves, CumulativeShareAndQuantilesByYear) {
  const auto sizes = runs({run(40, 10, 0), run(40, 31, 0), run(40, 50, 5), run(40, 101, 0)});
  const auto curves = year_curves(sizes, 40, std::vector<int32_t>{10});
  ASSERT_EQ(curves.size(), 101u);  // entry y is year y
  EXPECT_EQ(*curves[9].extinct_by.share, 0.0);
  EXPECT_EQ(*curves[10].extinct_by.share, 0.25);
  EXPECT_EQ(curves[31].extinct_by.count, 2);
  EXPECT_EQ(*curves[49].quasi_extinct_by[0].share, 0.5);  // the run at 5 comes in year 50
  EXPECT_EQ(*curves[50].quasi_extinct_by[0].share, 0.75);
  EXPECT_EQ(*curves[1].mean, 40.0);
  EXPECT_EQ(*curves[100].q50, 2.5);
  EXPECT_EQ(*curves[100].q95, 34.75);  // h = 2.85 over 0, 0, 5, 40: 5 + 0.85 * 35
  EXPECT_EQ(*curves[100].q05, 0.0);
  EXPECT_EQ(*curves[100].q25, 0.0);    // h = 0.75 between the two zeros
  EXPECT_EQ(*curves[100].q75, 13.75);  // h = 2.25: 5 + 0.25 * 35
  EXPECT_EQ(*curves[1].q25, 40.0);
  // The bands are the Wilson interval of the year's count: 1 of 4 in year 10.
  const Interval one_of_four = *wilson_interval_95(1, 4);
  EXPECT_EQ(curves[10].extinct_by.interval_95->low, one_of_four.low);
  EXPECT_EQ(curves[10].extinct_by.interval_95->high, one_of_four.high);
}

TEST(YearCurves, YearZeroIsTheInitialSizeAndCountsNoRunBelowAnything) {
  // Every run starts from 7, below the threshold 10: year 0 still does not count.
  const auto sizes = runs({run(7, 1, 0), run(7, 101, 0), run(7, 3, 2)});
  const auto curves = year_curves(sizes, 7, std::vector<int32_t>{10, 3});
  const YearCurve& start = curves[0];
  for (const auto& value : {start.mean, start.q05, start.q25, start.q50, start.q75, start.q95})
    EXPECT_EQ(*value, 7.0);
  EXPECT_EQ(start.extinct_by.count, 0);
  EXPECT_EQ(*start.extinct_by.share, 0.0);
  EXPECT_EQ(start.extinct_by.interval_95->low, 0.0);
  EXPECT_NEAR(start.extinct_by.interval_95->high, wilson_high_of_none(3), 1e-15);
  for (const Proportion& quasi : start.quasi_extinct_by) {
    EXPECT_EQ(quasi.count, 0);
    EXPECT_NEAR(quasi.interval_95->high, wilson_high_of_none(3), 1e-15);
  }
  EXPECT_EQ(curves[1].extinct_by.count, 1);
  EXPECT_EQ(curves[1].quasi_extinct_by[0].count, 3);  // below 10 from year 1
  EXPECT_EQ(curves[3].quasi_extinct_by[1].count, 2);  // below 3: extinct, and 2 from year 3
}

// Runs without births in which each animal survives each year with probability s, independently,
// and no animal reaches the maximum age within 100 years (initial ages are below 10). A run of N
// animals is extinct by year y when all have died: P = (1 - s^y)^N.
struct ClosedFormCase {
  const char* name;
  int n;
  double s;
  const char* s_text;
};

double extinct_by(const ClosedFormCase& c, int year) {
  return std::pow(1 - std::pow(c.s, year), c.n);
}

std::optional<int> closed_form_median(const ClosedFormCase& c) {
  for (int y = 1; y <= MAX_YEARS; ++y)
    if (extinct_by(c, y) >= 0.5) return y;
  return std::nullopt;
}

class MedianTimeToExtinctionWithoutBirths : public ::testing::TestWithParam<ClosedFormCase> {};

TEST_P(MedianTimeToExtinctionWithoutBirths, IsTheClosedFormsFirstYearPastOneHalf) {
  const ClosedFormCase& c = GetParam();
  constexpr int kRuns = 4000;
  // The share measured over 4000 runs has a standard deviation of at most 0.0079: every case
  // is chosen with the closed form at least 0.04 (5 sd) away from one half in the years on
  // either side of the crossing, so the measured median is the closed form's.
  const std::optional<int> expected = closed_form_median(c);
  if (expected) {
    EXPECT_GE(extinct_by(c, *expected), 0.54);
    if (*expected > 1) {
      EXPECT_LE(extinct_by(c, *expected - 1), 0.46);
    }
  } else {
    EXPECT_LE(extinct_by(c, MAX_YEARS), 0.46);
  }
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_INI] = std::to_string(c.n);
  texts[Parameter::MAX_AGE] = "200";
  texts[Parameter::SURV_PROB] = c.s_text;
  texts[Parameter::ALPHAS] = "0";
  texts[Parameter::REP_PROB] = "0";
  texts[Parameter::N_SIM] = std::to_string(kRuns);
  SimulationState simulation;
  const SetBatchResult result = run_set_batch(simulation, texts, 20261216);
  ASSERT_FALSE(result.error) << *result.error;
  const SetMeasures m = measure_runs(result.sizes, {});
  ASSERT_EQ(m.runs, kRuns);
  EXPECT_EQ(m.median_time_to_extinction, expected);
}

INSTANTIATE_TEST_SUITE_P(Measures, MedianTimeToExtinctionWithoutBirths,
                         ::testing::Values(
                             // (1 - 0.5^2)^4 = 0.316, (1 - 0.5^3)^4 = 0.586: year 3.
                             ClosedFormCase{"FourAnimalsHalfSurvive", 4, 0.5, "0.5"},
                             // 0.385 in year 6, 0.567 in year 7.
                             ClosedFormCase{"TwentyAnimals", 20, 0.6, "0.6"},
                             // 0.452 in year 5, 0.544 in year 6.
                             ClosedFormCase{"TwoAnimalsLongLived", 2, 0.8, "0.8"},
                             // 0.7 in year 1.
                             ClosedFormCase{"OneAnimalDiesFirstYear", 1, 0.3, "0.3"},
                             // (1 - 0.99^100)^50 is about 1e-10: never half within 100 years.
                             ClosedFormCase{"FiftyAnimalsNeverHalf", 50, 0.99, "0.99"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
