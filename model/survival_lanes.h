#pragma once

// SURVIVAL's pass over a stretch of the generator's ready block: eight agents at a time for the
// processors whose block step has the lanes for it (AVX-512), one at a time for the others and
// for what the lanes leave. Every agent up to MAX_AGE takes the next output in order, so the draws
// and the survivors are exactly those of the rule applied to one agent after another.

#include <cstdint>

#include "generator/mt19937_blocks.h"
#include "model/agent.h"
#include "model/agent_word.h"

namespace zentrel {

struct SurvivalStretch {
  int32_t agents;     // agents passed
  int32_t taken;      // outputs taken
  int32_t survivors;  // survivors written
  bool mature_male;   // a survivor is a mature male (after the year's ageing)
};

// Passes agents[0], agents[1], ... in groups of up to eight while the ready outputs suffice for
// the group whatever its ages, each survivor aged and written in turn from `next_place` on (which
// lies at or before the agent, so only places already read are written). Passes every agent
// unless the outputs run out; reads and writes nothing past the last agent or the ready outputs.
using SurvivalLanes = SurvivalStretch (*)(const AGENT* agents, int32_t count,
                                          const uint32_t* outputs, int32_t ready, int32_t max_age,
                                          uint64_t survive_below, AGENT* next_place);

// SURVIVAL's rule for one agent: past MAX_AGE it dies without a draw; otherwise it takes an
// output, take(true), and survives below `survive_below`. Aged by the year (`ageing`), it is
// written at `place` whether it lives or not (the next survivor overwrites the dead), so no branch
// depends on the draw. Returns whether it survives, and raises `mature_male` when it survives as
// one.
template <class Take, class Ageing = ModelAgeing>
[[gnu::always_inline]] inline bool survive_agent(uint64_t agent, int32_t max_age,
                                                 uint64_t survive_below, Take&& take, AGENT* place,
                                                 bool& mature_male, Ageing ageing = {}) {
  const auto age = static_cast<int32_t>(agent >> 32);
  const bool young = age <= max_age;
  const uint32_t output = take(young);
  // Past MAX_AGE nothing is below a threshold of 0.
  const bool survives = output < (young ? survive_below : 0);
  const uint64_t aged = ageing(agent, age);
  store_agent(place, aged);
  mature_male |= survives & is_mature_male(aged);
  return survives;
}

// The pass one agent at a time, while outputs are ready: every variable of the loop stays in a
// register, and no step waits on a survivor count kept in memory. Each stretch passes as many
// agents as there are outputs left, so that no step checks for the end of them.
inline SurvivalStretch survive_in_order(const AGENT* agents, int32_t count, const uint32_t* outputs,
                                        int32_t ready, int32_t max_age, uint64_t survive_below,
                                        AGENT* next_place) {
  const uint32_t* output = outputs;
  AGENT* place = next_place;
  bool mature_male = false;
  // Within a stretch `output` never reaches the end of the ready outputs.
  const auto take = [&output](bool wanted) {
    const uint32_t draw = *output;
    output += wanted ? 1 : 0;
    return draw;
  };
  int32_t j = 0;
  for (;;) {
    const auto left = static_cast<int32_t>(outputs + ready - output);
    const int32_t end = count - j < left ? count : j + left;
    if (end == j) break;
#pragma GCC unroll 2
    for (; j < end; ++j)
      place +=
          survive_agent(load_agent(agents + j), max_age, survive_below, take, place, mature_male)
              ? 1
              : 0;
  }
  return {j, static_cast<int32_t>(output - outputs), static_cast<int32_t>(place - next_place),
          mature_male};
}

// The pass for this version of the block step, or none.
SurvivalLanes survival_lanes(GeneratorVariant variant);

namespace lanes {
SurvivalStretch avx512_survival(const AGENT* agents, int32_t count, const uint32_t* outputs,
                                int32_t ready, int32_t max_age, uint64_t survive_below,
                                AGENT* next_place);
}  // namespace lanes

}  // namespace zentrel
