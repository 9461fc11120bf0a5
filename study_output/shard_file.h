#pragma once

// The lines of a shard file: one shard of a study, the batches K, K + N, K + 2N, ... of shard K of
// N in study order, for a merge to make the study's files from. JSON lines, each written whole:
//   a header naming the study (the program's version, the seed, the study's options as typed for
//   the echoes of the charts and the report, a digest of its sets), the shard, and the study as
//   data: every set's texts and whatever else its outputs read (StudyDescription);
//   a line per batch with its study indices, its seed and every end-of-year size of its runs,
//   from which the merge works out the same measures, curves and pictures as the study;
//   an end line once the shard's last batch is in.

#include <cstdint>
#include <string>
#include <vector>

#include "study/study_description.h"
#include "study/study_plan.h"
#include "study/study_request.h"
#include "study/study_runner.h"

namespace zentrel {

struct ShardHeader {
  std::string version;  // of the program that ran the shard
  uint64_t seed = 0;
  ShardChoice shard;
  int64_t batches = 0;  // of the whole study
  // The study's options as typed, without the shard's own and those that change no result: only
  // ever printed, in the command the charts and the report echo.
  std::vector<std::string> arguments;
  std::string sets_digest;  // plan_digest of the study's plan
  StudyDescription study;   // what the merge makes the study's outputs from
};

// The header of shard `shard` of the study `design` made from `options`.
ShardHeader shard_header(std::string version, ShardChoice shard, const StudyRequest& options,
                         const StudyDesign& design, std::vector<std::string> arguments);

// The shard's batches of a study of `batches` batches.
int64_t shard_batch_count(int64_t batches, ShardChoice shard);

// A digest of everything the plan runs: its sets' texts, scenarios, replicates, thresholds and
// seed. Two plans with the same digest run the same batches.
std::string plan_digest(const StudyPlan& plan);

std::string shard_header_line(const ShardHeader& header);
std::string shard_batch_line(const BatchRecord& record);
std::string shard_end_line(int64_t batches);

// What a line holds. `where` names the file and line in the message of the StudyInputError
// thrown for a line that is not of the kind asked for. A header's study is checked against its
// digest, seed and count of batches; a batch line must have the exact shape the writer gives it,
// every number in it finite (a figure that is not finite is written as null).
ShardHeader read_shard_header(const std::string& line, const std::string& where);
struct ShardBatch {
  int64_t batch = 0;
  int64_t set = 0;  // the set, replicate and seed the line names, for the check against the plan
  int32_t replicate = 0;
  uint32_t seed = 0;
  SetBatchResult result;
};
ShardBatch read_shard_batch(const std::string& line, const std::string& where);
// The end line's count of batches, or none when the line is not an end line.
std::optional<int64_t> read_shard_end(const std::string& line);

}  // namespace zentrel
