#pragma once

// The scenario's own random stream: the year values, the catastrophes and the animals harvested
// draw from it, never from the model's MT19937, so the model's draws stay as they are.
//
// The engine is std::mt19937_64, whose outputs the C++ standard fixes. Its seed is the first
// output of SplitMix64 started at the batch's 64-bit seed: mt19937_64(splitmix64(seed)), with
// the engine's own one-number initialisation (no seed_seq). Uniforms and normals are made here
// from the 64-bit outputs, not by the standard distributions, whose outputs differ between
// standard libraries; so the same seed gives the same numbers on every machine.

#include <cstdint>
#include <random>

namespace zentrel {

// One step of SplitMix64 (Steele, Lea and Flood 2014): advances `state` by the golden gamma
// 0x9e3779b97f4a7c15 and returns the mixed value.
uint64_t splitmix64(uint64_t& state);

class ScenarioStream {
 public:
  explicit ScenarioStream(uint64_t seed);

  // The next 64-bit output.
  uint64_t next_u64() {
    ++draws_;
    return engine_();
  }
  // k * 2^-53 from an output's upper 53 bits k, exact and strictly between 0 and 1: an output
  // whose k is 0 is passed over (one in 2^53) and the next one taken.
  double uniform();
  // A standard normal: the inverse normal distribution function of uniform(), by Wichura's
  // AS 241 (normal_quantile.h).
  double normal();
  // A whole number below `bound` (> 0), every one equally likely (Lemire's multiply-and-reject:
  // the 128-bit product of an output and the bound, redrawn while its low half falls in the
  // 2^64 mod bound values that would favour some results).
  uint64_t below(uint64_t bound);

  // 64-bit outputs taken so far: what tells a caller that a step drew nothing.
  uint64_t draws() const { return draws_; }

 private:
  std::mt19937_64 engine_;
  uint64_t draws_ = 0;
};

}  // namespace zentrel
