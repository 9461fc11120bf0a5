/*
 * Maps the generator's variant to a vector survival pass.
 */
#include "model/survival_lanes.h"

namespace zentrel {

SurvivalLanes survival_lanes(GeneratorVariant variant) {
  // On null, SURVIVAL passes every agent singly.
  return variant == GeneratorVariant::Avx512 ? lanes::avx512_survival : nullptr;
}

}  // namespace zentrel
