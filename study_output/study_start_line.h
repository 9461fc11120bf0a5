#pragma once

// What a study, a shard or a merge says on standard error before its batches: the seed and how
// much it runs.

#include <cstdint>
#include <optional>
#include <string>

#include "study/study_plan.h"
#include "study/study_request.h"

namespace zentrel {

// "seed S, 2 sets of 1 batch" or, for a shard, "seed S, shard 1 of 2: 1 batch of 2" (its
// batches out of the study's).
std::string study_start_words(const StudyPlan& plan, uint64_t seed,
                              std::optional<ShardChoice> shard = std::nullopt);

}  // namespace zentrel
