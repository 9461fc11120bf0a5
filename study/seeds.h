#pragma once

// The clock reading each batch of a study is seeded with: a documented function of the study's
// seed and the batch's place, so that any row can be replayed on its own with zentrel-batch.

#include <cstdint>

namespace zentrel {

// SplitMix64's output for the state x: (x + 0x9E3779B97F4A7C15), then mixed.
constexpr uint64_t splitmix64(uint64_t x) {
  uint64_t z = x + 0x9E3779B97F4A7C15u;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// Batch k (1-based, in study order) of a study with seed S: the low 32 bits of
// SplitMix64(S + k), computed modulo 2^64.
constexpr uint32_t batch_seed(uint64_t study_seed, uint64_t k) {
  return static_cast<uint32_t>(splitmix64(study_seed + k));
}

}  // namespace zentrel
