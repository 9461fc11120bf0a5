#pragma once

// The MT19937 constants and the rule for one word, shared by every version of the block step.

#include <cstdint>

namespace zentrel::blocks {

inline constexpr int kWords = 624;
inline constexpr int kMiddle = 397;
inline constexpr int kFirstPart = kWords - kMiddle;  // 227 words read a word of the old block
inline constexpr uint32_t kMatrix = 0x9908B0DFu;
inline constexpr uint32_t kUpper = 0x80000000u;
inline constexpr uint32_t kLower = 0x7FFFFFFFu;
inline constexpr uint32_t kTemperB = 0x9D2C5680u;
inline constexpr uint32_t kTemperC = 0xEFC60000u;

inline uint32_t twist(uint32_t current, uint32_t next, uint32_t far) {
  const uint32_t y = (current & kUpper) | (next & kLower);
  return far ^ (y >> 1) ^ ((0u - (y & 1u)) & kMatrix);
}

inline uint32_t temper(uint32_t y) {
  y ^= y >> 11;
  y ^= (y << 7) & kTemperB;
  y ^= (y << 15) & kTemperC;
  y ^= y >> 18;
  return y;
}

// The in-place twist of words [begin, end), one at a time: word k reads word k + 1 (not yet
// regenerated) and word (k + 397) mod 624, which from k = 227 on is one regenerated earlier in
// this pass.
inline void twist_words(uint32_t* words, int begin, int end) {
  for (int k = begin; k < end; ++k)
    words[k] = twist(words[k], words[(k + 1) % kWords], words[(k + kMiddle) % kWords]);
}

}  // namespace zentrel::blocks
