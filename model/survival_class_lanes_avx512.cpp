// The survival pass by class with AVX-512 (model/survival_class_lanes.h): as the model's lanes
// (survival_lanes_avx512.cpp), eight agents in the 64-bit lanes of one register, each lane's
// threshold gathered from its class's place in the row and its maturity from its sex's age.

#include <immintrin.h>

#include "model/agent.h"
#include "model/survival_class_lanes.h"

// Set on each function rather than the whole file, so inline functions from the headers are not
// emitted with AVX-512 for callers on other processors.
#define AVX512 __attribute__((target("avx512f")))

namespace zentrel::lanes {

namespace {

constexpr int kLanes = 8;

using Signed = int64_t __attribute__((vector_size(64)));
using Words = uint32_t __attribute__((vector_size(64)));
using Wide = uint64_t __attribute__((vector_size(64)));

// Values repeated in all eight lanes, set once per pass; only `row` is a plain pointer, read by
// the gather.
struct ClassConstants {
  __m512i oldest;
  __m512i last_class;
  __m512i male_offset;    // the males' first class in the row
  __m512i female_mature;  // AGE before the year from which a female is mature
  __m512i male_mature;
  __m512i sex;  // the lowest byte
  __m512i female;
  __m512i one_year;
  // Keeps AGE (the upper 32 bits) and sex, and clears the status so that it is set afresh from the
  // age.
  __m512i age_and_sex;
  __m512i mature_status;
  __m512i sex_and_status;
  __m512i mature_male;
  const uint64_t* row;
};

// Zero-extends the outputs to 64 bits, as the thresholds are 64-bit. With `partial` the masked
// load touches nothing past the group's outputs.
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

[[gnu::always_inline]] AVX512 inline __mmask8 pass_group(const ClassConstants& c,
                                                         const AGENT* agents,
                                                         const uint32_t* outputs, __mmask8 lanes,
                                                         bool partial, AGENT* place,
                                                         SurvivalStretch& done) {
  // The whole group is in the register before anything is stored, since `place` may overlap
  // `agents`.
  const __m512i agent =
      partial ? _mm512_maskz_loadu_epi64(lanes, agents) : _mm512_loadu_si512(agents);
  const __m512i age = reinterpret_cast<__m512i>(reinterpret_cast<Signed>(agent) >> 32);
  const __mmask8 female = _mm512_cmpeq_epi64_mask(_mm512_and_si512(agent, c.sex), c.female);
  // The masked form: GCC 12's plain one reads an undefined register (-Wmaybe-uninitialized).
  __m512i index = _mm512_mask_min_epu64(age, 0xFF, age, c.last_class);
  // Any sex but 'f' takes the males' half, as in ClassThresholds. With 3 classes, a male of age 5
  // is capped to 2 and reads row[5]; a female of that age reads row[2].
  index = _mm512_mask_add_epi64(index, static_cast<__mmask8>(~female), index, c.male_offset);
  // Agents past MAX_AGE and lanes outside the group drop out here: they take no output and cannot
  // survive.
  const __mmask8 young = _mm512_mask_cmple_epi64_mask(lanes, age, c.oldest);
  const __m512i below = _mm512_mask_i64gather_epi64(_mm512_setzero_si512(), young, index, c.row, 8);
  // Deals the outputs in order to the young lanes alone: if lane 1 is too old, lane 0 gets
  // outputs[0] and lane 2 gets outputs[1], as when agents are passed singly.
  const __m512i draws = _mm512_maskz_expand_epi64(young, widened(outputs, lanes, partial));
  const __mmask8 survives = _mm512_mask_cmplt_epu64_mask(young, draws, below);
  // The ages compared are those before the year: with a breeding age of 3 the bound is 2, and an
  // animal of 2 turns 3 and is marked mature.
  const __m512i youngest_mature = _mm512_mask_blend_epi64(female, c.male_mature, c.female_mature);
  const __mmask8 mature = _mm512_cmpge_epi64_mask(age, youngest_mature);
  __m512i aged = _mm512_and_si512(_mm512_add_epi64(agent, c.one_year), c.age_and_sex);
  aged = _mm512_mask_or_epi64(aged, mature, aged, c.mature_status);
  // Survivors in lanes 1, 4 and 6 move to the first three places. A whole store also writes the
  // five places after them, which is harmless: they lie within agents already read, and later
  // survivors overwrite them.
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

AVX512 SurvivalStretch avx512_class_survival(const AGENT* agents, int32_t count,
                                             const uint32_t* outputs, int32_t ready,
                                             int32_t max_age, ClassThresholds thresholds,
                                             BreedingAges ageing, AGENT* next_place) {
  const ClassConstants constants{
      _mm512_set1_epi64(max_age),
      _mm512_set1_epi64(thresholds.classes - 1),
      _mm512_set1_epi64(thresholds.classes),
      _mm512_set1_epi64(int64_t{ageing.females} - 1),
      _mm512_set1_epi64(int64_t{ageing.males} - 1),
      _mm512_set1_epi64(0xFF),
      _mm512_set1_epi64('f'),
      _mm512_set1_epi64(int64_t{1} << 32),
      _mm512_set1_epi64(static_cast<long long>(0xFFFFFFFF000000FFu)),
      _mm512_set1_epi64(1 << 8),
      _mm512_set1_epi64(0xFFFF),
      _mm512_set1_epi64(kMatureMale),
      thresholds.row,
  };
  SurvivalStretch done{0, 0, 0, false};
  __mmask8 mature_males = 0;
  // Eight outputs must be ready even if some agents turn out too old to take one; what is left
  // when they run short goes back to the caller.
  while (count - done.agents >= kLanes && ready - done.taken >= kLanes) {
    mature_males |= pass_group(constants, agents + done.agents, outputs + done.taken, 0xFF, false,
                               next_place + done.survivors, done);
    done.agents += kLanes;
  }
  const int32_t group = count - done.agents;
  // The last one to seven agents: a group of 3 gives the mask 0b111, so nothing past the
  // population is read or written.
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
