#pragma once

#include "batch/batch_state.h"
#include "batch/parameter_texts.h"

namespace zentrel {

// Reads the nine texts into the state, one after the other in the order of their boxes. A text
// that cannot be read gives 0. A real too large to store throws "Floating point overflow": the
// parameters before it keep their new values, it and the later ones their old ones.
void read_parameters(BatchState& state, const ParameterTexts& texts);

// The same into a simulation and a number of runs, for batches that keep no results file.
void read_parameters(SimulationState& simulation, int32_t& n_sim, const ParameterTexts& texts);

}  // namespace zentrel
