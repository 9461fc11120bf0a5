#pragma once

// The deterministic projection of one batch's parameters, worked out here alone: zentrel-batch's
// summary shows it beside the runs, and a study's set batch hands it to the set's measures.

#include "batch/parameter_table.h"
#include "model/simulation_state.h"
#include "projection/projection_figures.h"
#include "scenario/scenario_settings.h"

namespace zentrel {

// The figures of the batch's life history (batch/life_history.h). A batch that read fewer than
// the nine parameters (a value too large to store stopped it) has none: the state holds no whole
// parameter set.
ProjectionFigures batch_projection(const SimulationState& state, const ScenarioSettings& scenario,
                                   int parameters_read = static_cast<int>(kParameterCount));

}  // namespace zentrel
