// The block step eight words at a time, for processors with AVX2. Only the functions marked AVX2
// use it; the dispatcher calls them only when the processor has it.

#include <immintrin.h>

#include "generator/mt19937_blocks.h"
#include "generator/mt19937_twist.h"

// Each function carries the instruction set rather than the whole file, whose inline functions
// from headers could otherwise be emitted with AVX2 and kept by the linker for every caller.
#define AVX2 __attribute__((target("avx2")))

namespace zentrel::blocks {
namespace {

constexpr int kLanes = 8;

AVX2 __m256i load(const uint32_t* words) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words));
}

AVX2 void store(uint32_t* words, __m256i lanes) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(words), lanes);
}

AVX2 __m256i broadcast(uint32_t word) {
  return _mm256_set1_epi32(static_cast<int>(word));
}

AVX2 __m256i twist_lanes(__m256i current, __m256i next, __m256i far) {
  // The top bit of current, the low 31 of next: ((current ^ next) & upper) ^ next.
  const __m256i y =
      _mm256_xor_si256(_mm256_and_si256(_mm256_xor_si256(current, next), broadcast(kUpper)), next);
  const __m256i odd = _mm256_srai_epi32(_mm256_slli_epi32(y, 31), 31);  // all ones when y is odd
  const __m256i matrix = _mm256_and_si256(odd, broadcast(kMatrix));
  return _mm256_xor_si256(_mm256_xor_si256(far, _mm256_srli_epi32(y, 1)), matrix);
}

AVX2 __m256i temper_lanes(__m256i y) {
  y = _mm256_xor_si256(y, _mm256_srli_epi32(y, 11));
  y = _mm256_xor_si256(y, _mm256_and_si256(_mm256_slli_epi32(y, 7), broadcast(kTemperB)));
  y = _mm256_xor_si256(y, _mm256_and_si256(_mm256_slli_epi32(y, 15), broadcast(kTemperC)));
  return _mm256_xor_si256(y, _mm256_srli_epi32(y, 18));
}

// Lanes never read a word that another lane of the same step writes: word k's far word is k + 397
// or k - 227, both outside [k, k + 8).
AVX2 void twist_and_temper(uint32_t* words, uint32_t* outputs, int k, int far_offset) {
  const __m256i fresh =
      twist_lanes(load(words + k), load(words + k + 1), load(words + k + far_offset));
  store(words + k, fresh);
  store(outputs + k, temper_lanes(fresh));
}

}  // namespace

AVX2 void avx2_block_step(uint32_t* state, uint32_t* outputs) {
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

AVX2 uint64_t avx2_below_mask(const uint32_t* outputs, int count, uint32_t threshold) {
  // AVX2 compares signed lanes: flipping the top bit of both sides orders them as unsigned.
  const __m256i flip = broadcast(0x80000000u);
  const __m256i bound = _mm256_xor_si256(broadcast(threshold), flip);
  uint64_t mask = 0;
  int k = 0;
  for (; k + kLanes <= count; k += kLanes) {
    const __m256i lanes = _mm256_xor_si256(load(outputs + k), flip);
    const int bits = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(bound, lanes)));
    mask |= static_cast<uint64_t>(static_cast<uint32_t>(bits)) << k;
  }
  for (; k < count; ++k) mask |= static_cast<uint64_t>(outputs[k] < threshold) << k;
  return mask;
}

}  // namespace zentrel::blocks

#undef AVX2
