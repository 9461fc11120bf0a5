// The block step sixteen words at a time, for processors with AVX-512 (the foundation set is
// enough). Only the functions marked AVX512 use it; the dispatcher calls them only
// when the processor has it. The parts of the block that do not fill sixteen lanes run with the
// unused lanes masked off.

#include <immintrin.h>

#include "generator/mt19937_blocks.h"
#include "generator/mt19937_twist.h"

// Each function carries the instruction set rather than the whole file, whose inline functions
// from headers could otherwise be emitted with AVX-512 and kept by the linker for every caller.
#define AVX512 __attribute__((target("avx512f")))

namespace zentrel::blocks {
namespace {

constexpr int kLanes = 16;

// Shifts written as vector operations: GCC 12's shift intrinsics read an undefined register
// that -Wuninitialized reports at every use.
using Words = uint32_t __attribute__((vector_size(64)));

AVX512 __m512i shift_left(__m512i y, int bits) {
  return reinterpret_cast<__m512i>(reinterpret_cast<Words>(y) << bits);
}

AVX512 __m512i shift_right(__m512i y, int bits) {
  return reinterpret_cast<__m512i>(reinterpret_cast<Words>(y) >> bits);
}

AVX512 __m512i broadcast(uint32_t word) {
  return _mm512_set1_epi32(static_cast<int>(word));
}

// Truth tables of _mm512_ternarylogic_epi32 for the operands (a, b, c).
constexpr int kSelect = 0xCA;      // a ? b : c, bit by bit
constexpr int kXorWithAnd = 0x78;  // a ^ (b & c)

AVX512 __m512i twist_lanes(__m512i current, __m512i next, __m512i far) {
  const __m512i y = _mm512_ternarylogic_epi32(broadcast(kUpper), current, next, kSelect);
  const __mmask16 odd = _mm512_test_epi32_mask(y, broadcast(1));
  const __m512i fresh = _mm512_xor_si512(far, shift_right(y, 1));
  return _mm512_mask_xor_epi32(fresh, odd, fresh, broadcast(kMatrix));
}

AVX512 __m512i temper_lanes(__m512i y) {
  y = _mm512_xor_si512(y, shift_right(y, 11));
  y = _mm512_ternarylogic_epi32(y, shift_left(y, 7), broadcast(kTemperB), kXorWithAnd);
  y = _mm512_ternarylogic_epi32(y, shift_left(y, 15), broadcast(kTemperC), kXorWithAnd);
  return _mm512_xor_si512(y, shift_right(y, 18));
}

// Words [k, k + lanes) for lanes of at most 16. Lanes never read a word that another lane of the
// same step writes: word k's far word is k + 397 or k - 227, both outside [k, k + 16).
AVX512 void twist_and_temper(uint32_t* words, uint32_t* outputs, int k, int far_offset, int lanes) {
  const auto used = static_cast<__mmask16>((1u << lanes) - 1);
  const __m512i current = _mm512_maskz_loadu_epi32(used, words + k);
  const __m512i next = _mm512_maskz_loadu_epi32(used, words + k + 1);
  const __m512i far = _mm512_maskz_loadu_epi32(used, words + k + far_offset);
  const __m512i fresh = twist_lanes(current, next, far);
  _mm512_mask_storeu_epi32(words + k, used, fresh);
  _mm512_mask_storeu_epi32(outputs + k, used, temper_lanes(fresh));
}

AVX512 void twist_and_temper(uint32_t* words, uint32_t* outputs, int k, int far_offset) {
  const __m512i fresh =
      twist_lanes(_mm512_loadu_si512(words + k), _mm512_loadu_si512(words + k + 1),
                  _mm512_loadu_si512(words + k + far_offset));
  _mm512_storeu_si512(words + k, fresh);
  _mm512_storeu_si512(outputs + k, temper_lanes(fresh));
}

}  // namespace

AVX512 void avx512_block_step(uint32_t* state, uint32_t* outputs) {
  int k = 0;
  for (; k + kLanes <= kFirstPart; k += kLanes) twist_and_temper(state, outputs, k, kMiddle);
  twist_and_temper(state, outputs, k, kMiddle, kFirstPart - k);
  // Words k + 1 of the last step reach word 623, which is still old: the last word waits.
  for (k = kFirstPart; k + kLanes <= kWords - 1; k += kLanes)
    twist_and_temper(state, outputs, k, kMiddle - kWords);
  twist_and_temper(state, outputs, k, kMiddle - kWords, kWords - 1 - k);
  state[kWords - 1] = twist(state[kWords - 1], state[0], state[kMiddle - 1]);
  outputs[kWords - 1] = temper(state[kWords - 1]);
}

AVX512 uint64_t avx512_below_mask(const uint32_t* outputs, int count, uint32_t threshold) {
  const __m512i bound = broadcast(threshold);
  uint64_t mask = 0;
  for (int k = 0; k < count; k += kLanes) {
    const int lanes = count - k < kLanes ? count - k : kLanes;
    const auto used = static_cast<__mmask16>((1u << lanes) - 1);
    const __m512i words = _mm512_maskz_loadu_epi32(used, outputs + k);
    const __mmask16 below = _mm512_mask_cmplt_epu32_mask(used, words, bound);
    mask |= static_cast<uint64_t>(below) << k;
  }
  return mask;
}

}  // namespace zentrel::blocks

#undef AVX512
