/*
 * Checks the range a chart shows on each axis, worked out from the points of its series, extra
 * axis values and stored bounds. range_of hands nested vectors to chart_view_range as spans, so
 * the cases can be written as plain lists. The first test goes through the general rule: a bound
 * in use wins over the points, and an axis with neither points nor bounds shows -1 to 1. The later
 * tests put the population and rates charts' own settings through the same function.
 */
#include "chart_data/chart_view_range.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrel {
namespace {

using Points = std::vector<ChartPoint>;

ChartViewRange range_of(const ChartRangeSettings& settings, const std::vector<Points>& series) {
  // The spans refer to the vectors in series and copy nothing, so series must outlive the call. A
  // list written directly in a test's call does, since it lasts to the end of that expression.
  std::vector<std::span<const ChartPoint>> spans(series.begin(), series.end());
  return chart_view_range(settings, spans);
}

// The axis values are empty unless given, so a case with only an extent tests the bounds alone.
ChartRangeSettings with_extent(ChartExtent extent, std::vector<double> x_values = {},
                               std::vector<double> y_values = {}) {
  return {extent, std::move(x_values), std::move(y_values)};
}

struct RuleCase {
  std::string name;
  ChartRangeSettings settings;
  std::vector<Points> series;
  ChartViewRange expected;
};

TEST(ChartViewRange, FollowsTheRuleForPointsAxisValuesAndStoredBounds) {
  // A bound counts only with its Use flag set. With one bound and no points the range is 2 wide
  // from that bound: a low bound of 4 gives 4 to 6, a high bound of 7 gives 5 to 7.
  ChartExtent low_x{.XMin = 4, .UseXMin = true};
  ChartExtent high_y{.YMax = 7, .UseYMax = true};
  ChartExtent both_y{.YMin = 0, .YMax = 1, .UseYMin = true, .UseYMax = true};
  ChartExtent reversed_x{.XMin = 5, .XMax = 1, .UseXMin = true, .UseXMax = true};
  // Values without a single Use flag: they must not widen the range of the points.
  ChartExtent unused{.XMin = -50, .YMin = -50, .XMax = 50, .YMax = 50};
  // The bound and the only point are both at 3, which leaves no width, so the range opens by 1 on
  // each side to 2 to 4 and its low end falls below the bound.
  ChartExtent x_min_3{.XMin = 3, .UseXMin = true};
  const std::vector<RuleCase> cases = {
      {"nothing at all", {}, {}, {{-1, 1}, {-1, 1}}},
      {"empty series", {}, {{}, {}}, {{-1, 1}, {-1, 1}}},
      {"one point", {}, {{{3, 5}}}, {{2, 4}, {4, 6}}},
      {"points of two series, no margin", {}, {{{5, 1}}, {{2, 7}, {4, 3}}}, {{2, 5}, {1, 7}}},
      {"only a low bound", with_extent(low_x), {}, {{4, 6}, {-1, 1}}},
      {"only a high bound", with_extent(high_y), {}, {{-1, 1}, {5, 7}}},
      {"bounds win over points beyond them",
       with_extent(both_y),
       {{{1, -3}, {2, 5}}},
       {{1, 2}, {0, 1}}},
      {"bounds out of order are put in order", with_extent(reversed_x), {}, {{1, 5}, {-1, 1}}},
      {"a bound equal to the points' only value",
       with_extent(x_min_3),
       {{{3, 8}}},
       {{2, 4}, {7, 9}}},
      {"bounds not in use are ignored", with_extent(unused), {{{1, 2}, {3, 4}}}, {{1, 3}, {2, 4}}},
      {"axis values widen around points",
       with_extent({}, {0, 10}, {-2}),
       {{{4, 3}, {5, 6}}},
       {{0, 10}, {-2, 6}}},
      {"axis values alone do not make a range",
       with_extent({}, {0, 10}, {-2}),
       {{}},
       {{-1, 1}, {-1, 1}}},
  };
  for (const RuleCase& c : cases) {
    // Puts the case's name into a failure message, since the cases share one test body.
    SCOPED_TRACE(c.name);
    const ChartViewRange got = range_of(c.settings, c.series);
    EXPECT_EQ(got.x, c.expected.x) << got.x.low << " .. " << got.x.high;
    EXPECT_EQ(got.y, c.expected.y) << got.y.low << " .. " << got.y.high;
  }
}

Points trajectory(double first, double step) {
  Points points;
  // Years start at 1, so the first value is first + step and the last is first + 100 * step:
  // trajectory(2, 0.5) runs from 2.5 to 52.
  for (int year = 1; year <= 100; ++year) points.push_back({double(year), first + step * year});
  return points;
}

TEST(ChartViewRange, PopulationChart) {
  const ChartRangeSettings settings = population_chart_range_settings();
  const Points zeros = trajectory(0, 0);
  // These points go back from year 100 to year 1 when the next run starts. The maximum must cover
  // the whole series, so it stays at 100 while the live points reach only 5.
  Points carried = trajectory(0, 1);  // the previous run's 100 points, up to 100
  carried.push_back({1, 3});          // then the live points of the next run
  carried.push_back({2, 5});
  struct Case {
    std::string name;
    std::vector<Points> series;
    AxisRange y;
  } cases[] = {
      {"empty", {{}, {}}, {0, 2}},
      {"every point 0", {zeros, zeros}, {-1, 1}},
      {"after a run", {trajectory(2, 0.5), trajectory(1, 0.25)}, {0, 52}},
      {"a run's live points after the previous run", {carried, trajectory(0, 0.5)}, {0, 100}},
      {"live points only", {{{1, 4}, {2, 9}}, {}}, {0, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChartViewRange got = range_of(settings, c.series);
    // The years span 0 to 100 in each case, even without points or with only two live ones, so the
    // horizontal axis does not move during a run.
    EXPECT_EQ(got.x, (AxisRange{0, 100}));
    EXPECT_EQ(got.y, c.y);
  }
}

TEST(ChartViewRange, PopulationChartIgnoresItsStoredVerticalMaximum) {
  ChartRangeSettings settings = population_chart_range_settings();
  // The stored maximum is changed but its flag stays off, so the top follows the single point at
  // 20. The low end is 0 and not 19, because the lower bound is in use.
  settings.extent.YMax = 500;
  EXPECT_FALSE(settings.extent.UseYMax);
  EXPECT_EQ(range_of(settings, {{{1, 20}}}).y, (AxisRange{0, 20}));
}

TEST(ChartViewRange, RatesChart) {
  const ChartRangeSettings settings = rates_chart_range_settings();
  // Falls from 1.499 to 1.4, so the whole curve lies above the visible range.
  const Points above_one = trajectory(1.5, -0.001);
  // Falls from 0.19 to -0.8 and passes below 0 on the way.
  const Points below_zero = trajectory(0.2, -0.01);
  struct Case {
    std::string name;
    std::vector<Points> series;
    AxisRange x;
  } cases[] = {
      {"before the first batch", {{}, {}}, {0, 2}},
      {"curves for N = 1 to 100", {above_one, below_zero}, {0, 100}},
      {"a batch stopped in its first curve", {{{1, 0.5}, {2, 0.4}}, {}}, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChartViewRange got = range_of(settings, c.series);
    // The low end is held at 0 and the high end follows the points. A curve stopped at N = 2
    // therefore gives 0 to 2, the same as a chart without points.
    EXPECT_EQ(got.x, c.x);
    EXPECT_EQ(got.y, (AxisRange{0, 1}));  // parts above 1 or below 0 are cut off
  }
}

}  // namespace
}  // namespace zentrel
