// How far a ranking of a Latin hypercube study rests on ties: the sets that share a measure's
// most common value, counted by hand.

#include "study/sensitivity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "study_input/study_inputs.h"

namespace zentrel {
namespace {

struct TiesCase {
  const char* name;
  std::vector<double> values;
  double value;
  int64_t tied;
  double share;
};

class MeasureTiesOf : public ::testing::TestWithParam<TiesCase> {};

TEST_P(MeasureTiesOf, CountsTheMostCommonValue) {
  const MeasureTies ties = measure_ties("p_extinct", GetParam().values);
  EXPECT_EQ(ties.measure, "p_extinct");
  EXPECT_EQ(ties.sets, static_cast<int64_t>(GetParam().values.size()));
  EXPECT_EQ(ties.tied, GetParam().tied);
  EXPECT_EQ(ties.value, GetParam().value);
  EXPECT_DOUBLE_EQ(ties.share(), GetParam().share);
  EXPECT_EQ(ties.rests_on_ties(), GetParam().share > 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Values, MeasureTiesOf,
    ::testing::Values(TiesCase{"none", {}, 0, 0, 0},
                      TiesCase{"all_different", {0.3, 0.1, 0.2}, 0.1, 1, 1.0 / 3},
                      TiesCase{"most_extinct", {1, 0.5, 1, 1, 0.25}, 1, 3, 0.6},
                      // Half is not more than half.
                      TiesCase{"half", {1, 1, 0.5, 0.25}, 1, 2, 0.5},
                      // Equally common: the smaller value.
                      TiesCase{"two_equal_groups", {0.7, 0.2, 0.7, 0.2, 0.9}, 0.2, 2, 0.4}),
    [](const ::testing::TestParamInfo<TiesCase>& info) { return std::string(info.param.name); });

// A record of set `set` with `runs` runs, `extinct` of them extinct, and the given means.
BatchRecord record(int64_t set, int64_t runs, int64_t extinct, double minimum, double final_mean) {
  BatchRecord record;
  record.set = set;
  record.measures.runs = runs;
  record.measures.extinction.count = extinct;
  record.measures.minimum_abundance = MeanAndSpread{minimum, {}, {}};
  record.measures.final_size = MeanAndSpread{final_mean, {}, {}};
  return record;
}

// Ten sets of a study of one varied parameter: seven lose every run (p_extinct 1, final size 0),
// three lose half of theirs, one set in two replicates. A set without runs is not counted.
TEST(SensitivityTally, TiesOverTheSetsWithRuns) {
  LhsSets design;
  design.varied = {&study_inputs()[0]};
  SensitivityTally tally(11);
  for (int64_t set = 1; set <= 7; ++set) tally.add(record(set, 10, 10, 0, 0));
  tally.add(record(8, 10, 5, 2, 6));
  tally.add(record(9, 10, 5, 3, 6));
  tally.add(record(10, 4, 2, 1, 6));  // two replicates: 8 runs, 4 extinct, means 1 and 6
  tally.add(record(10, 4, 2, 1, 6));
  tally.add(record(11, 0, 0, 0, 0));
  const std::vector<MeasureTies> ties = tally.ties(design);
  ASSERT_EQ(ties.size(), 3u);
  EXPECT_EQ(ties[0].measure, "p_extinct");
  EXPECT_EQ(ties[0].value, 1);
  EXPECT_EQ(ties[0].tied, 7);
  EXPECT_EQ(ties[0].sets, 10);
  EXPECT_DOUBLE_EQ(ties[0].share(), 0.7);
  EXPECT_TRUE(ties[0].ranked);
  EXPECT_EQ(ties[1].measure, "min_abundance_mean");
  EXPECT_EQ(ties[1].value, 0);
  EXPECT_EQ(ties[1].tied, 7);
  EXPECT_EQ(ties[2].measure, "final_mean");
  EXPECT_EQ(ties[2].value, 0);
  EXPECT_EQ(ties[2].tied, 7);
}

TEST(SensitivityTally, TooFewSetsAreNotRanked) {
  LhsSets design;
  design.varied = {&study_inputs()[0], &study_inputs()[1]};
  SensitivityTally tally(4);
  for (int64_t set = 1; set <= 4; ++set) tally.add(record(set, 10, 10, 0, 0));
  for (const MeasureTies& ties : tally.ties(design)) {
    EXPECT_FALSE(ties.ranked) << ties.measure;
    EXPECT_EQ(ties.tied, 4);
  }
}

}  // namespace
}  // namespace zentrel
