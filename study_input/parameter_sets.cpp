/*
 * Words the limit on a study's sets for refusals, adding the caller's own limit only when it
 * differs from kMaxSets.
 */
#include "study_input/parameter_sets.h"

#include "text/count_text.h"

namespace zentrel {

std::string set_limit_reason(std::size_t max_sets) {
  const std::string reason =
      "a study runs at most " + std::to_string(kMaxSets) + " batches (sets times replicates)";
  return max_sets == kMaxSets
             ? reason
             : reason + ": here at most " + counted(static_cast<int64_t>(max_sets), "set", "sets");
}

}  // namespace zentrel
