#pragma once

// SURVIVAL's pass eight agents at a time, for the processors whose generator block step has the
// lanes for it (AVX-512). Every agent up to MAX_AGE takes the next output of the ready block in
// order, so the draws and the survivors are exactly those of the pass one agent at a time.

#include <cstdint>

#include "model/agent.h"
#include "model/mt19937_blocks.h"

namespace zentrel {

struct SurvivalStretch {
  int32_t agents;     // agents passed
  int32_t taken;      // outputs taken
  int32_t survivors;  // survivors written
};

// Passes agents[0], agents[1], ... in groups of eight while at least eight agents are left and
// at least eight outputs, each survivor aged and written in turn from `next_place` on (which
// lies at or before the agent, so only places already read are written). Stops short of any
// place past the last agent.
using SurvivalLanes = SurvivalStretch (*)(const AGENT* agents, int32_t count,
                                          const uint32_t* outputs, int32_t ready, int32_t max_age,
                                          uint64_t survive_below, AGENT* next_place);

// The pass for this version of the block step, or none.
SurvivalLanes survival_lanes(GeneratorVariant variant);

namespace lanes {
SurvivalStretch avx512_survival(const AGENT* agents, int32_t count, const uint32_t* outputs,
                                int32_t ready, int32_t max_age, uint64_t survive_below,
                                AGENT* next_place);
}  // namespace lanes

}  // namespace zentrel
