#pragma once

// What a merge checks of every batch line before it writes a thing: that the line is batch k of
// the study its header describes, as the study would have run it. The line's own words are only
// data: its batch, set, replicate and seed must be those of batch k; its counts of runs and its
// initial size those its set's texts give; its runs all of them unless an error ended the batch.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "study/study_plan.h"
#include "study_output/shard_file.h"

namespace zentrel {

class ShardBatchCheck {
 public:
  explicit ShardBatchCheck(const StudyPlan& plan);

  // Why `batch` is not batch k of the plan, or none.
  std::optional<std::string> fault(int64_t k, const ShardBatch& batch);

 private:
  // What reading a set's texts gives a batch before its runs (as run_set_batch reads them).
  struct SetReading {
    int32_t n_sim = 0;
    int32_t n_ini = 0;
    std::optional<std::string> error;  // the texts could not be read
  };
  const SetReading& reading(int64_t set);

  const StudyPlan& plan_;
  std::vector<std::optional<SetReading>> readings_;  // by set, read when first needed
};

}  // namespace zentrel
