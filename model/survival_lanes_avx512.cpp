// SURVIVAL's pass with AVX-512: eight agents in the 64-bit lanes of one register. The young
// lanes receive the next outputs in order (an expand), the survivors are packed together (a
// compress in the register: Zen 4 runs the compress into memory very slowly) and stored whole.
// The last group of a population, under eight agents, is read and written through lane masks.

#include <immintrin.h>

#include "model/agent.h"
#include "model/survival_lanes.h"

#pragma GCC push_options
#pragma GCC target("avx512f")

namespace zentrel::lanes {

namespace {

constexpr int kLanes = 8;

// The sign-extending shift and the widening written as vector operations: GCC 12's intrinsics
// for them read an undefined register that -Wmaybe-uninitialized reports at every use.
using Signed = int64_t __attribute__((vector_size(64)));
using Words = uint32_t __attribute__((vector_size(64)));
using Wide = uint64_t __attribute__((vector_size(64)));

__m512i upper_halves(__m512i words) {
  return reinterpret_cast<__m512i>(reinterpret_cast<Signed>(words) >> 32);
}

// The first `lanes` outputs, widened to 64 bits; nothing past them is read.
__m512i widened(const uint32_t* outputs, __mmask8 lanes) {
  const auto words =
      reinterpret_cast<Words>(_mm512_maskz_loadu_epi32(static_cast<__mmask16>(lanes), outputs));
  return reinterpret_cast<__m512i>(
      __builtin_convertvector(__builtin_shufflevector(words, words, 0, 1, 2, 3, 4, 5, 6, 7), Wide));
}

}  // namespace

SurvivalStretch avx512_survival(const AGENT* agents, int32_t count, const uint32_t* outputs,
                                int32_t ready, int32_t max_age, uint64_t survive_below,
                                AGENT* next_place) {
  const __m512i oldest = _mm512_set1_epi64(max_age);
  const __m512i youngest_mature = _mm512_set1_epi64(MIN_REP_AGE - 1);  // AGE before the year
  const __m512i below = _mm512_set1_epi64(static_cast<long long>(survive_below));
  const __m512i one_year = _mm512_set1_epi64(int64_t{1} << 32);
  const __m512i age_and_sex = _mm512_set1_epi64(static_cast<long long>(0xFFFFFFFF000000FFu));
  const __m512i mature_status = _mm512_set1_epi64(1 << 8);
  const __m512i sex_and_status = _mm512_set1_epi64(0xFFFF);
  const __m512i mature_male = _mm512_set1_epi64(kMatureMale);
  SurvivalStretch done{0, 0, 0, false};
  __mmask8 mature_males = 0;
  // Up to eight agents are read and as many places written from next_place, which lies at or
  // before the first of them; a group is passed only when its every agent could take an output.
  for (;;) {
    const int32_t group = count - done.agents < kLanes ? count - done.agents : kLanes;
    if (group == 0 || ready - done.taken < group) break;
    const auto lanes = static_cast<__mmask8>((1u << group) - 1);
    const __m512i agent = _mm512_maskz_loadu_epi64(lanes, agents + done.agents);
    const __m512i age = upper_halves(agent);
    const __mmask8 young = _mm512_mask_cmple_epi64_mask(lanes, age, oldest);
    const __m512i draws = _mm512_maskz_expand_epi64(young, widened(outputs + done.taken, lanes));
    const __mmask8 survives = _mm512_mask_cmplt_epu64_mask(young, draws, below);
    const __mmask8 mature = _mm512_cmpge_epi64_mask(age, youngest_mature);
    __m512i aged = _mm512_and_si512(_mm512_add_epi64(agent, one_year), age_and_sex);
    aged = _mm512_mask_or_epi64(aged, mature, aged, mature_status);
    mature_males |=
        _mm512_mask_cmpeq_epi64_mask(survives, _mm512_and_si512(aged, sex_and_status), mature_male);
    const int kept = __builtin_popcount(survives);
    _mm512_mask_storeu_epi64(next_place + done.survivors, static_cast<__mmask8>((1u << kept) - 1),
                             _mm512_maskz_compress_epi64(survives, aged));
    done.agents += group;
    done.taken += __builtin_popcount(young);
    done.survivors += kept;
  }
  done.mature_male = mature_males != 0;
  return done;
}

}  // namespace zentrel::lanes

#pragma GCC pop_options
