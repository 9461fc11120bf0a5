#include "study/measures.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/year_array.h"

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

TEST(Measures, ExtinctionYearsQuasiExtinctionAndMinimumByHand) {
  // Extinct in year 10 and in year 31; one falls to 5 and stays; one never falls below 40.
  const auto sizes = runs({run(40, 10, 0), run(40, 31, 0), run(40, 50, 5), run(40, 101, 0)});
  const std::vector<int32_t> thresholds{1, 10, 41};
  const SetMeasures m = measure_runs(sizes, thresholds);
  EXPECT_EQ(m.runs, 4);
  EXPECT_EQ(m.extinction.count, 2);
  EXPECT_EQ(*m.extinction.share, 0.5);
  EXPECT_EQ(*m.years_to_extinction_mean, 20.5);
  EXPECT_EQ(*m.years_to_extinction_median, 20.5);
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
  EXPECT_FALSE(m.years_to_extinction_mean);
  EXPECT_FALSE(m.years_to_extinction_median);
  EXPECT_EQ(m.extinction.interval_95->low, 0.0);
  EXPECT_EQ(*m.final_size->sd, 0.0);
  for (const auto& q : m.final_quantiles) EXPECT_EQ(*q, 30.0);
}

TEST(Measures, NoRunsGiveNoValues) {
  const SetMeasures m = measure_runs({}, std::vector<int32_t>{10});
  EXPECT_EQ(m.runs, 0);
  EXPECT_FALSE(m.extinction.share);
  EXPECT_FALSE(m.extinction.interval_95);
  EXPECT_FALSE(m.final_size);
  EXPECT_FALSE(m.final_quantiles[0]);
  const auto curves = year_curves({}, std::vector<int32_t>{10});
  ASSERT_EQ(curves.size(), 100u);
  EXPECT_FALSE(curves[0].mean);
  EXPECT_FALSE(curves[99].quasi_extinct_by[0]);
}

TEST(YearCurves, CumulativeShareAndQuantilesByYear) {
  const auto sizes = runs({run(40, 10, 0), run(40, 31, 0), run(40, 50, 5), run(40, 101, 0)});
  const auto curves = year_curves(sizes, std::vector<int32_t>{10});
  EXPECT_EQ(*curves[8].extinct_by, 0.0);  // year 9
  EXPECT_EQ(*curves[9].extinct_by, 0.25);
  EXPECT_EQ(*curves[30].extinct_by, 0.5);
  EXPECT_EQ(*curves[48].quasi_extinct_by[0], 0.5);  // year 49: the run at 5 comes in year 50
  EXPECT_EQ(*curves[49].quasi_extinct_by[0], 0.75);
  EXPECT_EQ(*curves[0].mean, 40.0);
  EXPECT_EQ(*curves[99].q50, 2.5);
  EXPECT_EQ(*curves[99].q95, 34.75);  // h = 2.85 over 0, 0, 5, 40: 5 + 0.85 * 35
  EXPECT_EQ(*curves[99].q05, 0.0);
  EXPECT_EQ(*curves[99].q25, 0.0);    // h = 0.75 between the two zeros
  EXPECT_EQ(*curves[99].q75, 13.75);  // h = 2.25: 5 + 0.25 * 35
  EXPECT_EQ(*curves[0].q25, 40.0);
}

}  // namespace
}  // namespace zentrel
