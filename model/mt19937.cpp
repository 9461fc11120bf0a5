#include "model/mt19937.h"

#include <emmintrin.h>

#include <cstring>

namespace zentrel {

namespace {
constexpr int kMiddle = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7FFFFFFFu;

// Four words at a time in the baseline x86-64 vector registers; the same operations as the
// scalar rule, lane by lane.
using Lanes = uint32_t __attribute__((vector_size(16)));
constexpr int kLanes = 4;

Lanes load(const uint32_t* words) {
  Lanes lanes;
  std::memcpy(&lanes, words, sizeof lanes);
  return lanes;
}

void store(uint32_t* words, Lanes lanes) {
  std::memcpy(words, &lanes, sizeof lanes);
}

template <class Word>
Word twist(Word current, Word next, Word far) {
  const Word y = (current & kUpper) | (next & kLower);
  return far ^ (y >> 1) ^ ((0u - (y & 1u)) & kMatrix);
}

template <class Word>
Word temper(Word y) {
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

}  // namespace

void Mt19937::refill() {
  if (position_ == kReseed) {
    state_[0] = seed_;
    for (uint32_t i = 1; i < kWords; ++i) {
      const uint32_t prev = state_[i - 1];
      state_[i] = 1812433253u * (prev ^ (prev >> 30)) + i;
    }
    seed_ = ~seed_;
    seed_marker_ = seed_;
  } else {
    taken_before_block_ += static_cast<uint64_t>(position_);
  }
  // The standard in-place twist. Word k reads words k + 1 (not yet regenerated) and k + 397,
  // which from k = 227 on wraps round to a word regenerated earlier in this pass; four lanes never
  // read a word that another lane of the same step writes.
  uint32_t* words = state_.data();
  constexpr int kFirstPart = kWords - kMiddle;  // 227
  int k = 0;
  for (; k + kLanes <= kFirstPart; k += kLanes)
    store(words + k, twist(load(words + k), load(words + k + 1), load(words + k + kMiddle)));
  for (; k < kFirstPart; ++k) words[k] = twist(words[k], words[k + 1], words[k + kMiddle]);
  for (; k + kLanes <= kWords - 1; k += kLanes)
    store(words + k,
          twist(load(words + k), load(words + k + 1), load(words + k + kMiddle - kWords)));
  for (; k < kWords - 1; ++k) words[k] = twist(words[k], words[k + 1], words[k + kMiddle - kWords]);
  words[kWords - 1] = twist(words[kWords - 1], words[0], words[kMiddle - 1]);

  uint32_t* outputs = outputs_.data();
  for (k = 0; k < kWords; k += kLanes) store(outputs + k, temper(load(words + k)));
  position_ = 0;
}

}  // namespace zentrel

namespace zentrel {

uint64_t Mt19937::Cursor::below_mask(int count, uint64_t threshold) const {
  const uint64_t all = count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
  if (threshold > 0xFFFFFFFFu) return all;
  const uint32_t* outputs = ready_outputs();
  // SSE2 compares signed lanes: flipping the top bit of both sides orders them as unsigned.
  const __m128i flip = _mm_set1_epi32(static_cast<int>(0x80000000u));
  const __m128i bound = _mm_xor_si128(_mm_set1_epi32(static_cast<int>(threshold)), flip);
  uint64_t mask = 0;
  int k = 0;
  for (; k + kLanes <= count; k += kLanes) {
    const __m128i lanes =
        _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(outputs + k)), flip);
    const int bits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(lanes, bound)));
    mask |= static_cast<uint64_t>(bits) << k;
  }
  for (; k < count; ++k) mask |= static_cast<uint64_t>(outputs[k] < threshold) << k;
  return mask;
}

}  // namespace zentrel
