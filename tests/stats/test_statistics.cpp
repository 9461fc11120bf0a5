/*
 * Checks the summary statistics against known or hand-worked values: the 95% Wilson interval of a
 * proportion, quantiles interpolated between sorted values, and the mean with its spread. Results
 * that do not exist, such as those of empty input, must come back empty rather than as a number.
 */
#include "stats/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zentrel {
namespace {

struct WilsonCase {
  const char* name;
  int64_t successes;
  int64_t trials;
  double low;
  double high;
};

// Published values of the Wilson score interval without continuity correction (4 decimals).
constexpr WilsonCase kWilsonCases[] = {
    {"NoneOfTen", 0, 10, 0.0, 0.2775},     {"OneOfTen", 1, 10, 0.0179, 0.4042},
    {"SevenOfTen", 7, 10, 0.3968, 0.8922}, {"TenOfTen", 10, 10, 0.7225, 1.0},
    {"NoneOf25", 0, 25, 0.0, 0.1332},      {"AllOf25", 25, 25, 0.8668, 1.0},
};

class Wilson : public ::testing::TestWithParam<WilsonCase> {};

TEST_P(Wilson, MatchesThePublishedInterval) {
  const WilsonCase& c = GetParam();
  const auto interval = wilson_interval_95(c.successes, c.trials);
  ASSERT_TRUE(interval);
  // Half a unit of the fourth decimal, the most that rounding the expected values can hide.
  EXPECT_NEAR(interval->low, c.low, 5e-5);
  EXPECT_NEAR(interval->high, c.high, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(Known, Wilson, ::testing::ValuesIn(kWilsonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WilsonEnds, AreExactlyZeroAndOneAtTheExtremes) {
  // Plain rounding gives 1.4e-17 and 0.9999999999999999 here.
  EXPECT_EQ(wilson_interval_95(0, 25)->low, 0.0);
  EXPECT_EQ(wilson_interval_95(25, 25)->high, 1.0);
  // One failure in 25 is enough to keep the upper end below 1, so the exact 1 belongs to the
  // extreme alone.
  EXPECT_LT(wilson_interval_95(24, 25)->high, 1.0);
  EXPECT_FALSE(wilson_interval_95(0, 0));
}

TEST(Quantile, InterpolatesLinearlyBetweenOrderStatistics) {
  // With five values the position is h = 4 * percent / 100, counted from 0: 25% falls on index 1,
  // which is 2, with nothing to interpolate.
  const std::vector<int32_t> sorted{1, 2, 3, 4, 10};
  EXPECT_EQ(*sorted_quantile(sorted, 0), 1.0);
  EXPECT_EQ(*sorted_quantile(sorted, 50), 3.0);
  EXPECT_EQ(*sorted_quantile(sorted, 100), 10.0);
  EXPECT_EQ(*sorted_quantile(sorted, 95), 8.8);  // h = 3.8: 4 + 0.8 * 6
  EXPECT_EQ(*sorted_quantile(sorted, 25), 2.0);
  EXPECT_FALSE(sorted_quantile({}, 50));
  std::vector<int32_t> shuffled{10, 3, 1, 4, 2};
  for (const int percent : {5, 25, 50, 75, 95})
    EXPECT_EQ(*quantile(shuffled, percent), *sorted_quantile(sorted, percent)) << percent;
}

TEST(Quantile, IsTheDecimalValueAPersonWouldWrite) {
  // 40 values, 5%: h = 1.95, so 0 + 0.95 * 10; 0.05 as a binary fraction would give
  // 9.500000000000002.
  std::vector<int32_t> sorted{0, 0, 10};
  // Appending 30s keeps the order. At 95%, h = 37.05 lies between two of them, so the result is
  // exactly 30.
  sorted.resize(40, 30);
  EXPECT_EQ(*sorted_quantile(sorted, 5), 9.5);
  EXPECT_EQ(*sorted_quantile(sorted, 95), 30.0);
}

TEST(MeanAndSpread, SampleStandardDeviationAndNormalInterval) {
  const std::vector<int32_t> values{2, 4, 4, 4, 5, 5, 7, 9};
  const auto m = mean_and_spread(values);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->mean, 5.0);
  // The squared deviations from 5 sum to 32, divided by n - 1 = 7.
  EXPECT_DOUBLE_EQ(*m->sd, std::sqrt(32.0 / 7.0));
  EXPECT_NEAR(m->interval_95->low, 5.0 - 1.959963984540054 * std::sqrt(32.0 / 7.0 / 8.0), 1e-12);
  const std::vector<int32_t> one{3};
  EXPECT_EQ(mean_and_spread(one)->mean, 3.0);
  // A single value has a mean, but n - 1 = 0 leaves no standard deviation.
  EXPECT_FALSE(mean_and_spread(one)->sd);
  EXPECT_FALSE(mean_and_spread({}));
}

}  // namespace
}  // namespace zentrel
