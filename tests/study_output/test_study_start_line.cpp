// The words a study starts with: its seed, then its sets of batches, or a shard's batches out
// of the study's (shard K of N runs the batches K, K + N, K + 2N, ...).

#include "study_output/study_start_line.h"

#include <gtest/gtest.h>

namespace zentrel {
namespace {

struct StartCase {
  const char* name;
  std::size_t sets;
  int32_t replicates;
  uint64_t seed;
  std::optional<ShardChoice> shard;
  const char* expected;
};

class StudyStartWords : public testing::TestWithParam<StartCase> {};

TEST_P(StudyStartWords, NameTheSeedAndWhatRuns) {
  const StartCase& c = GetParam();
  StudyPlan plan;
  plan.sets.resize(c.sets);
  plan.replicates = c.replicates;
  EXPECT_EQ(study_start_words(plan, c.seed, c.shard), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StudyStartWords,
    testing::Values(
        StartCase{"SetsOfOneBatch", 2, 1, 5, std::nullopt, "seed 5, 2 sets of 1 batch"},
        StartCase{"OneSetOfBatches", 1, 3, 0, std::nullopt, "seed 0, 1 set of 3 batches"},
        StartCase{"LargestSeed", 3, 2, UINT64_MAX, std::nullopt,
                  "seed 18446744073709551615, 3 sets of 2 batches"},
        // Of the batches 1 to 4, shard 1 of 3 runs 1 and 4, shard 3 runs 3 alone.
        StartCase{"FirstShard", 2, 2, 5, ShardChoice{1, 3}, "seed 5, shard 1 of 3: 2 batches of 4"},
        StartCase{"LastShard", 2, 2, 5, ShardChoice{3, 3}, "seed 5, shard 3 of 3: 1 batch of 4"},
        StartCase{"ShardPastTheBatches", 2, 2, 9, ShardChoice{5, 6},
                  "seed 9, shard 5 of 6: 0 batches of 4"}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
