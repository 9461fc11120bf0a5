#pragma once

#include <cstdint>

namespace zentrel {

// The rate rule: maximum / (alpha * N^beta + 1), every intermediate in extended precision, the
// result rounded to binary64. Nothing clamps it. Throws FloatingPointError or
// InvalidArgumentError when a step fails.
double RATE(double maximum, double alpha, double beta, int32_t n);

// Draws compare an output k (read as k * 2^-32) with a rate. These thresholds turn both tests
// into integer comparisons with the same outcome for every k:
//   birth       k * 2^-32 <  rate   <=>  k < birth_threshold(rate)
//   survival    k * 2^-32 <= rate   <=>  k < survival_threshold(rate)
uint64_t birth_threshold(double rate);
uint64_t survival_threshold(double rate);

// A new agent is female when its draw is below one half.
inline constexpr uint64_t kFemaleThreshold = 0x80000000u;

}  // namespace zentrel
