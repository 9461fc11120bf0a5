#pragma once

// What a study runs: parameter sets, each as `replicates` batches, in study order (set by set,
// replicates in turn), batch k seeded with batch_seed(seed, k).

#include <cstdint>
#include <vector>

#include "batch/parameter_texts.h"

namespace zentrel {

struct StudyPlan {
  std::vector<ParameterTexts> sets;
  int32_t replicates = 1;
  uint64_t seed = 0;
  std::vector<int32_t> quasi_thresholds{10};

  int64_t batches() const { return static_cast<int64_t>(sets.size()) * replicates; }
  // Batch k counts from 1; sets and replicates too.
  int64_t set_of(int64_t k) const { return (k - 1) / replicates + 1; }
  int32_t replicate_of(int64_t k) const { return static_cast<int32_t>((k - 1) % replicates) + 1; }
  const ParameterTexts& texts_of(int64_t k) const { return sets[set_of(k) - 1]; }
};

}  // namespace zentrel
