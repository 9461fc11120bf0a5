#pragma once

// The life history of a batch as the deterministic projection follows it: the batch's
// parameters and what its forces' settings change in the model's year.

#include "model/simulation_state.h"
#include "projection/life_history_rates.h"
#include "projection/projection_figures.h"
#include "scenario/scenario_settings.h"

namespace zentrel {

// From the batch's parameters as read (`state`) and its forces' settings: the maxima each times
// the scenario's expected catastrophe factor, the sex ratio at birth, the breeding ages and the
// ceiling K.
LifeHistoryRates life_history_rates(const SimulationState& state, const ScenarioSettings& scenario);

// Where the projection of the batch's runs starts: as they do (--initial-ages), a file's counts
// as expected numbers whose animals at their breeding age breed in the first year.
ProjectedStart projected_start(const SimulationState& state, const ScenarioSettings& scenario);

}  // namespace zentrel
