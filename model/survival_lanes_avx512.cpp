// SURVIVAL's pass with AVX-512: eight agents in the 64-bit lanes of one register. The young
// lanes receive the next outputs in order (an expand), the survivors are packed together (a
// compress in the register: Zen 4 runs the compress into memory very slowly) and stored whole.
// The last group of a population, under eight agents, is read and written through lane masks.

#include <immintrin.h>

#include "model/agent.h"
#include "model/survival_lanes.h"

// Each function carries the instruction set rather than the whole file, whose inline functions
// from headers could otherwise be emitted with AVX-512 and kept by the linker for every caller.
#define AVX512 __attribute__((target("avx512f")))

namespace zentrel::lanes {

namespace {

constexpr int kLanes = 8;

// The sign-extending shift and the widening written as vector operations: GCC 12's intrinsics
// for them read an undefined register that -Wmaybe-uninitialized reports at every use.
using Signed = int64_t __attribute__((vector_size(64)));
using Words = uint32_t __attribute__((vector_size(64)));
using Wide = uint64_t __attribute__((vector_size(64)));

AVX512 __m512i upper_halves(__m512i words) {
  return reinterpret_cast<__m512i>(reinterpret_cast<Signed>(words) >> 32);
}

// Eight outputs, or when `partial` the first `lanes` of them (nothing past them is read), widened
// to 64 bits. Inlined where `partial` is a constant, so that each use keeps one kind of load.
[[gnu::always_inline]] AVX512 inline __m512i widened(const uint32_t* outputs, __mmask8 lanes,
                                                     bool partial) {
  Words words;
  if (partial)
    words =
        reinterpret_cast<Words>(_mm512_maskz_loadu_epi32(static_cast<__mmask16>(lanes), outputs));
  else
    __builtin_memcpy(&words, outputs, sizeof(uint32_t) * kLanes);
  return reinterpret_cast<__m512i>(
      __builtin_convertvector(__builtin_shufflevector(words, words, 0, 1, 2, 3, 4, 5, 6, 7), Wide));
}

struct Constants {
  __m512i oldest;
  __m512i youngest_mature;
  __m512i below;
  __m512i one_year;
  __m512i age_and_sex;
  __m512i mature_status;
  __m512i sex_and_status;
  __m512i mature_male;
};

// One group of agents: eight whole ones or, when `partial`, the lanes of `lanes` only. Loads and
// stores through a mask cost more than whole ones on some processors (Zen 4), so only the last
// group of a pass takes them. Returns the group's mature male survivors.
[[gnu::always_inline]] AVX512 inline __mmask8 pass_group(const Constants& c, const AGENT* agents,
                                                         const uint32_t* outputs, __mmask8 lanes,
                                                         bool partial, AGENT* place,
                                                         SurvivalStretch& done) {
  const __m512i agent =
      partial ? _mm512_maskz_loadu_epi64(lanes, agents) : _mm512_loadu_si512(agents);
  const __m512i age = upper_halves(agent);
  const __mmask8 young = _mm512_mask_cmple_epi64_mask(lanes, age, c.oldest);
  const __m512i draws = _mm512_maskz_expand_epi64(young, widened(outputs, lanes, partial));
  const __mmask8 survives = _mm512_mask_cmplt_epu64_mask(young, draws, c.below);
  const __mmask8 mature = _mm512_cmpge_epi64_mask(age, c.youngest_mature);
  __m512i aged = _mm512_and_si512(_mm512_add_epi64(agent, c.one_year), c.age_and_sex);
  aged = _mm512_mask_or_epi64(aged, mature, aged, c.mature_status);
  const __m512i packed = _mm512_maskz_compress_epi64(survives, aged);
  const int kept = __builtin_popcount(survives);
  if (partial)
    _mm512_mask_storeu_epi64(place, static_cast<__mmask8>((1u << kept) - 1), packed);
  else
    _mm512_storeu_si512(place, packed);
  done.taken += __builtin_popcount(young);
  done.survivors += kept;
  return _mm512_mask_cmpeq_epi64_mask(survives, _mm512_and_si512(aged, c.sex_and_status),
                                      c.mature_male);
}

}  // namespace

AVX512 SurvivalStretch avx512_survival(const AGENT* agents, int32_t count, const uint32_t* outputs,
                                       int32_t ready, int32_t max_age, uint64_t survive_below,
                                       AGENT* next_place) {
  const Constants constants{
      _mm512_set1_epi64(max_age),
      _mm512_set1_epi64(MIN_REP_AGE - 1),  // AGE before the year
      _mm512_set1_epi64(static_cast<long long>(survive_below)),
      _mm512_set1_epi64(int64_t{1} << 32),
      _mm512_set1_epi64(static_cast<long long>(0xFFFFFFFF000000FFu)),
      _mm512_set1_epi64(1 << 8),
      _mm512_set1_epi64(0xFFFF),
      _mm512_set1_epi64(kMatureMale),
  };
  SurvivalStretch done{0, 0, 0, false};
  __mmask8 mature_males = 0;
  // Up to eight agents are read and as many places written from next_place, which lies at or
  // before the first of them; a group is passed only when its every agent could take an output.
  while (count - done.agents >= kLanes && ready - done.taken >= kLanes) {
    mature_males |= pass_group(constants, agents + done.agents, outputs + done.taken, 0xFF, false,
                               next_place + done.survivors, done);
    done.agents += kLanes;
  }
  const int32_t group = count - done.agents;
  if (group > 0 && group < kLanes && ready - done.taken >= group) {
    mature_males |= pass_group(constants, agents + done.agents, outputs + done.taken,
                               static_cast<__mmask8>((1u << group) - 1), true,
                               next_place + done.survivors, done);
    done.agents += group;
  }
  done.mature_male = mature_males != 0;
  return done;
}

}  // namespace zentrel::lanes

#undef AVX512
