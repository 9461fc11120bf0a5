// The block step four words at a time, with the instructions every x86-64 processor has.

#include <emmintrin.h>

#include "generator/mt19937_blocks.h"
#include "generator/mt19937_twist.h"

namespace zentrel::blocks {
namespace {

constexpr int kLanes = 4;

__m128i load(const uint32_t* words) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(words));
}

void store(uint32_t* words, __m128i lanes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(words), lanes);
}

__m128i twist_lanes(__m128i current, __m128i next, __m128i far) {
  const __m128i upper = _mm_set1_epi32(static_cast<int>(kUpper));
  // The top bit of current, the low 31 of next: ((current ^ next) & upper) ^ next.
  const __m128i y = _mm_xor_si128(_mm_and_si128(_mm_xor_si128(current, next), upper), next);
  const __m128i odd = _mm_srai_epi32(_mm_slli_epi32(y, 31), 31);  // all ones when y is odd
  const __m128i matrix = _mm_and_si128(odd, _mm_set1_epi32(static_cast<int>(kMatrix)));
  return _mm_xor_si128(_mm_xor_si128(far, _mm_srli_epi32(y, 1)), matrix);
}

__m128i temper_lanes(__m128i y) {
  y = _mm_xor_si128(y, _mm_srli_epi32(y, 11));
  y = _mm_xor_si128(
      y, _mm_and_si128(_mm_slli_epi32(y, 7), _mm_set1_epi32(static_cast<int>(kTemperB))));
  y = _mm_xor_si128(
      y, _mm_and_si128(_mm_slli_epi32(y, 15), _mm_set1_epi32(static_cast<int>(kTemperC))));
  return _mm_xor_si128(y, _mm_srli_epi32(y, 18));
}

// Lanes never read a word that another lane of the same step writes: word k's far word is k + 397
// or k - 227, both outside [k, k + 4).
void twist_and_temper(uint32_t* words, uint32_t* outputs, int k, int far_offset) {
  const __m128i fresh =
      twist_lanes(load(words + k), load(words + k + 1), load(words + k + far_offset));
  store(words + k, fresh);
  store(outputs + k, temper_lanes(fresh));
}

}  // namespace

void sse2_block_step(uint32_t* state, uint32_t* outputs) {
  int k = 0;
  for (; k + kLanes <= kFirstPart; k += kLanes) twist_and_temper(state, outputs, k, kMiddle);
  const int first_tail = k;
  twist_words(state, k, kFirstPart);
  // Words k + 1 of the last step reach word 623, which is still old: the last word waits.
  for (k = kFirstPart; k + kLanes <= kWords - 1; k += kLanes)
    twist_and_temper(state, outputs, k, kMiddle - kWords);
  const int second_tail = k;
  twist_words(state, k, kWords);
  for (k = first_tail; k < kFirstPart; ++k) outputs[k] = temper(state[k]);
  for (k = second_tail; k < kWords; ++k) outputs[k] = temper(state[k]);
}

uint64_t sse2_below_mask(const uint32_t* outputs, int count, uint32_t threshold) {
  // SSE2 compares signed lanes: flipping the top bit of both sides orders them as unsigned.
  const __m128i flip = _mm_set1_epi32(static_cast<int>(0x80000000u));
  const __m128i bound = _mm_xor_si128(_mm_set1_epi32(static_cast<int>(threshold)), flip);
  uint64_t mask = 0;
  int k = 0;
  for (; k + kLanes <= count; k += kLanes) {
    const __m128i lanes = _mm_xor_si128(load(outputs + k), flip);
    const int bits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(lanes, bound)));
    mask |= static_cast<uint64_t>(bits) << k;
  }
  for (; k < count; ++k) mask |= static_cast<uint64_t>(outputs[k] < threshold) << k;
  return mask;
}

}  // namespace zentrel::blocks
