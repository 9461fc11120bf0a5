#pragma once

// A source of draws for driving the yearly cycle by hand: it hands out the given 32-bit outputs
// in order and fails the test if the model asks for more, or (checked by the caller) fewer.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zentrel::testing {

// Outputs that read as useful real draws.
inline constexpr uint32_t kZero = 0u;              // 0.0: survives, gives birth, female
inline constexpr uint32_t kHalf = 0x80000000u;     // exactly 0.5: male
inline constexpr uint32_t kHigh = 0xFFFFFFFFu;     // just below 1: dies, no birth, male
inline constexpr uint32_t kAgeNine = 0xFFFFFFFFu;  // integer draw with bound 10 gives 9
inline constexpr uint32_t kAgeZero = 0u;           // ... gives 0

// The output whose real draw is exactly `value` (a multiple of 2^-32 below 1).
inline uint32_t output_for(double value) {
  return static_cast<uint32_t>(value * 4294967296.0);
}

class ScriptedDraws {
 public:
  ScriptedDraws(std::initializer_list<uint32_t> outputs) : outputs_(outputs) {}
  explicit ScriptedDraws(std::vector<uint32_t> outputs) : outputs_(std::move(outputs)) {}

  uint32_t next() {
    if (used_ >= outputs_.size()) {
      ADD_FAILURE() << "the model drew more than the " << outputs_.size() << " scripted outputs";
      return kHigh;
    }
    return outputs_[used_++];
  }
  std::size_t used() const { return used_; }
  bool all_used() const { return used_ == outputs_.size(); }

 private:
  std::vector<uint32_t> outputs_;
  std::size_t used_ = 0;
};

}  // namespace zentrel::testing
