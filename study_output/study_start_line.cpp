/*
 * Words the opening line from the plan: the seed, then either the shard's own share of the study's
 * batches or, without a shard, the number of sets and the batches in each.
 */
#include "study_output/study_start_line.h"

#include "study_output/shard_file.h"
#include "text/count_text.h"

namespace zentrel {

std::string study_start_words(const StudyPlan& plan, uint64_t seed,
                              std::optional<ShardChoice> shard) {
  const std::string words = "seed " + std::to_string(seed) + ", ";
  if (shard)
    return words + "shard " + std::to_string(shard->index) + " of " + std::to_string(shard->count) +
           ": " + counted(shard_batch_count(plan.batches(), *shard), "batch", "batches") + " of " +
           std::to_string(plan.batches());
  return words + counted(static_cast<int64_t>(plan.sets.size()), "set", "sets") + " of " +
         counted(plan.replicates, "batch", "batches");
}

}  // namespace zentrel
