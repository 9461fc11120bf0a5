// The shards of a study read for the merge: each regular file read through once for the checks,
// then its batches read again from where the checks found them, in study order, the same batches
// the study ran; a file changed between the two readings ends the merge rather than feed it
// batches no check has seen.

#include "study_output/shard_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "study/study_design.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using ::testing::HasSubstr;
using testing::read_file;
using testing::TempDir;

// Two sets of 3 runs, 2 replicates: batches 1 and 3 in shard 1, 2 and 4 in shard 2.
struct TwoShards {
  TempDir dir;
  StudyRequest options;
  StudyDesign design;
  std::vector<std::string> paths;
  std::vector<SetBatchResult> ran;  // by batch, as the study ran them

  TwoShards() {
    options.values[Parameter::N_INI] = "10,20";
    options.values[Parameter::N_SIM] = "3";
    options.replicates = 2;
    design = make_study_design(options, 5);
    std::vector<std::ofstream> files;
    for (int k = 1; k <= 2; ++k) {
      paths.push_back(dir.file("s" + std::to_string(k) + ".jsonl"));
      files.emplace_back(paths.back(), std::ios::binary);
      files.back() << shard_header_line(shard_header("test", {k, 2}, options, design, {}));
    }
    SimulationState simulation;
    for (int64_t k = 1; k <= design.plan.batches(); ++k) {
      BatchRecord record = batch_record(design.plan, k);
      record.result = run_plan_batch(simulation, design.plan, k);
      ran.push_back(record.result);
      files[static_cast<std::size_t>((k - 1) % 2)] << shard_batch_line(record);
    }
    for (std::ofstream& file : files) file << shard_end_line(2);
  }
};

class Collected : public StudyObserver {
 public:
  void batch_finished(const BatchRecord& record) override { records.push_back(record); }
  std::vector<BatchRecord> records;
};

TEST(ShardSet, HandsOnTheBatchesTheStudyRanInStudyOrder) {
  const TwoShards shards;
  ShardSet set({shards.paths[1], shards.paths[0]}, "test");
  Collected collected;
  ASSERT_TRUE(set.replay(false, true, collected));
  ASSERT_EQ(collected.records.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const BatchRecord& record = collected.records[i];
    EXPECT_EQ(record.batch, static_cast<int64_t>(i + 1));
    EXPECT_EQ(record.set, static_cast<int64_t>(i / 2 + 1));
    EXPECT_EQ(record.result.sizes, shards.ran[i].sizes);
    EXPECT_EQ(record.result.n_ini, i < 2 ? 10 : 20);
    EXPECT_EQ(record.measures.runs, 3);
  }
}

// A stop already asked for hands on no batch.
TEST(ShardSet, AStopEndsTheReplayBeforeItsNextBatch) {
  const TwoShards shards;
  ShardSet set(shards.paths, "test");
  const std::atomic<bool> stop{true};
  Collected collected;
  EXPECT_FALSE(set.replay(false, false, collected, &stop));
  EXPECT_TRUE(collected.records.empty());
}

// Shard 2's two batch lines swapped after the check: the replay refuses the first line it reads
// again, naming it, before handing it on.
TEST(ShardSet, AFileChangedAfterTheCheckEndsTheReplay) {
  const TwoShards shards;
  ShardSet set(shards.paths, "test");
  std::string text = read_file(shards.paths[1]);
  const std::size_t second = text.find('\n') + 1;
  const std::size_t third = text.find('\n', second) + 1;
  const std::size_t fourth = text.find('\n', third) + 1;
  text = text.substr(0, second) + text.substr(third, fourth - third) +
         text.substr(second, third - second) + text.substr(fourth);
  std::ofstream(shards.paths[1], std::ios::binary) << text;
  Collected collected;
  try {
    (void)set.replay(false, false, collected);
    ADD_FAILURE() << "the changed file was read";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(),
                HasSubstr("s2.jsonl:2 changed during the merge: batch 4 where batch 2 belongs"));
  }
  EXPECT_EQ(collected.records.size(), 1u);  // batch 1, from shard 1
}

}  // namespace
}  // namespace zentrel
