#include "study/batch_projection.h"

namespace zentrel {

ProjectionFigures batch_projection(const SimulationState& state, const ScenarioSettings& scenario,
                                   int parameters_read) {
  if (parameters_read != static_cast<int>(kParameterCount)) return {};
  return state_projection(state, scenario.expected_survival_factor(),
                          scenario.expected_reproduction_factor());
}

}  // namespace zentrel
