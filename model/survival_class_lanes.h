#pragma once

// The survival pass by class (model/survival_by_class.h) eight agents at a time, for the
// processors whose block step has the lanes for it (AVX-512); as SurvivalLanes
// (model/survival_lanes.h), with each agent's threshold its class's and its maturity its sex's
// breeding age.

#include <cstdint>

#include "generator/mt19937_blocks.h"
#include "model/agent.h"
#include "model/agent_word.h"
#include "model/survival_classes.h"
#include "model/survival_lanes.h"

namespace zentrel {

using ClassSurvivalLanes = SurvivalStretch (*)(const AGENT* agents, int32_t count,
                                               const uint32_t* outputs, int32_t ready,
                                               int32_t max_age, ClassThresholds thresholds,
                                               BreedingAges ageing, AGENT* next_place);

namespace lanes {
SurvivalStretch avx512_class_survival(const AGENT* agents, int32_t count, const uint32_t* outputs,
                                      int32_t ready, int32_t max_age, ClassThresholds thresholds,
                                      BreedingAges ageing, AGENT* next_place);
}  // namespace lanes

// The pass for this version of the block step, or none.
inline ClassSurvivalLanes class_survival_lanes(GeneratorVariant variant) {
  return variant == GeneratorVariant::Avx512 ? lanes::avx512_class_survival : nullptr;
}

}  // namespace zentrel
