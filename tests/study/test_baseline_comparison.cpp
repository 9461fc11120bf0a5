/*
 * Checks how a set is compared with a baseline, from run counts, extinctions, and means with
 * spreads. A single set on each side is compared run by run; several replicates are paired by
 * position, and the spread of their differences gives the intervals. Pooling merges replicates
 * into one set of measures, which the replicate comparison also takes, for its ratio. Absent
 * values mark comparisons that cannot be made.
 */
#include "study/baseline_comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "study/pooled_measures.h"

namespace zentrel {
namespace {

// A set's measures as a comparison reads them: runs, extinct runs, the means and spreads.
SetMeasures set_of(int64_t runs, int64_t extinct, double final_mean, double final_sd,
                   double min_mean, double min_sd) {
  // Fields not set here keep their defaults, so a comparison that starts to read another measure
  // needs it filled in here too.
  SetMeasures m;
  m.runs = runs;
  m.extinction = proportion(extinct, runs);
  m.final_size = MeanAndSpread{final_mean, final_sd, std::nullopt};
  m.minimum_abundance = MeanAndSpread{min_mean, min_sd, std::nullopt};
  return m;
}

TEST(CompareRuns, TheRiskDifferenceIsNewcombesPublishedExample) {
  // Newcombe (1998): 56/70 against 48/80, 0.0524 to 0.3339.
  const auto c = compare_runs(set_of(70, 56, 10, 2, 5, 1), set_of(80, 48, 7, 3, 4, 1));
  ASSERT_TRUE(c.extinct_diff.value && c.extinct_diff.interval_95);
  EXPECT_NEAR(*c.extinct_diff.value, 0.2, 1e-12);
  EXPECT_NEAR(c.extinct_diff.interval_95->low, 0.0524, 5e-5);
  EXPECT_NEAR(c.extinct_diff.interval_95->high, 0.3339, 5e-5);
  EXPECT_NEAR(*c.extinct_ratio.value, 0.8 / 0.6, 1e-12);
  EXPECT_DOUBLE_EQ(*c.final_mean_diff.value, 3);
  EXPECT_DOUBLE_EQ(*c.min_abundance_diff.value, 1);
  EXPECT_FALSE(c.paired);
}

TEST(CompareRuns, AZeroBaselineRiskHasNoRatioAndNoRunsNoComparison) {
  const auto c = compare_runs(set_of(20, 4, 1, 1, 1, 1), set_of(20, 0, 1, 1, 1, 1));
  // The risks are 4/20 and 0/20: dividing by the baseline is impossible, while the difference of
  // 0.2 still has an interval.
  EXPECT_FALSE(c.extinct_ratio.value);
  EXPECT_FALSE(c.extinct_ratio.interval_95);
  EXPECT_TRUE(c.extinct_diff.interval_95);
  const auto none = compare_runs(SetMeasures{}, set_of(20, 0, 1, 1, 1, 1));
  EXPECT_FALSE(none.extinct_diff.value);
  EXPECT_FALSE(none.final_mean_diff.value);
}

TEST(CompareReplicates, PairsReplicateByReplicate) {
  // Differences by replicate: risks 0.1, 0.2, 0.3 (mean 0.2, sd 0.1); final means 1, 2, 3.
  const std::vector<SetMeasures> set{set_of(10, 2, 11, 4, 5, 1), set_of(10, 5, 22, 4, 5, 1),
                                     set_of(10, 7, 33, 4, 5, 1)};
  const std::vector<SetMeasures> base{set_of(10, 1, 10, 4, 5, 1), set_of(10, 3, 20, 4, 5, 1),
                                      set_of(10, 4, 30, 4, 5, 1)};
  // Both lists must be in the same replicate order, as pairs form by position. The pooled sets
  // supply the ratio, (2 + 5 + 7) / (1 + 3 + 4) = 1.75; averaging the three ratios 2, 5/3 and 7/4
  // would give about 1.81 instead.
  const auto c = compare_replicates(set, base, pooled_measures(set), pooled_measures(base));
  EXPECT_TRUE(c.paired);
  const double t2 = 4.302653;  // t(0.975, 2)
  EXPECT_NEAR(*c.extinct_diff.value, 0.2, 1e-12);
  // With three pairs there are 2 degrees of freedom, so the high end is 0.2 + 4.302653 * 0.1 /
  // sqrt(3), about 0.448.
  EXPECT_NEAR(c.extinct_diff.interval_95->high, 0.2 + t2 * 0.1 / std::sqrt(3), 1e-6);
  EXPECT_NEAR(*c.final_mean_diff.value, 2, 1e-12);
  EXPECT_NEAR(c.final_mean_diff.interval_95->low, 2 - t2 / std::sqrt(3), 1e-6);
  // Every pair has the same smallest sizes: no spread, no width.
  EXPECT_DOUBLE_EQ(c.min_abundance_diff.interval_95->low, 0);
  EXPECT_DOUBLE_EQ(c.min_abundance_diff.interval_95->high, 0);
  // The ratio is of the pooled runs: 14/30 against 8/30.
  EXPECT_NEAR(*c.extinct_ratio.value, 14.0 / 8.0, 1e-12);
}

TEST(CompareReplicates, OnePairIsComparedAsRuns) {
  const std::vector<SetMeasures> set{set_of(70, 56, 10, 2, 5, 1)};
  const std::vector<SetMeasures> base{set_of(80, 48, 7, 3, 4, 1)};
  const auto c = compare_replicates(set, base, set[0], base[0]);
  // One difference has no spread to estimate, so the interval comes from the runs within the two
  // sets, as in the published example.
  EXPECT_FALSE(c.paired);
  EXPECT_NEAR(c.extinct_diff.interval_95->low, 0.0524, 5e-5);
}

TEST(PooledMeasures, CombinesMeansAndSpreadsAsFromEveryValue) {
  // {1, 2, 3}: mean 2, sd 1; {5, 7}: mean 6, sd sqrt 2. All five: mean 3.6, squares about it
  // 6.76 + 2.56 + 0.36 + 1.96 + 11.56 = 23.2, sd sqrt(23.2 / 4).
  const std::vector<SetMeasures> replicates{set_of(3, 1, 2, 1, 2, 1),
                                            set_of(2, 2, 6, std::sqrt(2.0), 6, std::sqrt(2.0))};
  const SetMeasures pooled = pooled_measures(replicates);
  EXPECT_EQ(pooled.runs, 5);
  EXPECT_EQ(pooled.extinction.count, 3);
  EXPECT_DOUBLE_EQ(*pooled.extinction.share, 0.6);
  // The spread must include the distance between replicate means: 2 * 1 + 1 * 2 = 4 within, 3 *
  // 1.6^2 + 2 * 2.4^2 = 19.2 between, together 23.2 over 4 degrees, or 5.8.
  EXPECT_NEAR(pooled.final_size->mean, 3.6, 1e-12);
  EXPECT_NEAR(*pooled.final_size->sd, std::sqrt(5.8), 1e-12);
  EXPECT_NEAR(*pooled.minimum_abundance->sd, std::sqrt(5.8), 1e-12);
}

}  // namespace
}  // namespace zentrel
