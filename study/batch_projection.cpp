/*
 * Turns a batch's state and scenario into life-history rates and hands them, with N_INI and the
 * projected start, to projection_figures; a partly read parameter set gives empty figures.
 */
#include "study/batch_projection.h"

#include "batch/life_history.h"

namespace zentrel {

ProjectionFigures batch_projection(const SimulationState& state, const ScenarioSettings& scenario,
                                   int parameters_read) {
  if (parameters_read != static_cast<int>(kParameterCount)) return {};
  return projection_figures(life_history_rates(state, scenario), state.N_INI,
                            projected_start(state, scenario));
}

}  // namespace zentrel
