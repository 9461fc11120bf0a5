#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "batch/parameter_texts.h"

namespace zentrel {

// The parameter sets of a study, in study order: set i (1-based) is element i - 1.
using ParameterSets = std::vector<ParameterTexts>;

// The most parameter sets a study takes, and the most batches it runs.
inline constexpr std::size_t kMaxSets = 1'000'000;

// The most sets a study of `replicates` batches per set takes: more would run more than kMaxSets
// batches. The readers of sets stop at this many, before building more.
constexpr std::size_t max_sets_of(int replicates) {
  return kMaxSets / static_cast<std::size_t>(replicates < 1 ? 1 : replicates);
}

// Why more than `max_sets` sets are refused, for the end of a message: "a study runs at most
// 1000000 batches (sets times replicates): here at most MAX sets" (without the part after the
// colon for kMaxSets).
std::string set_limit_reason(std::size_t max_sets);

}  // namespace zentrel
