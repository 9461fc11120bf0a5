#pragma once

#include <array>
#include <string>

#include "batch/batch_state.h"

namespace zentrel {

// The texts of the nine parameter boxes, Edit1 to Edit9, in the order the batch reads them:
// N_INI, REP_PROB, SURV_PROB, MAX_AGE, N_SIM, ALPHAS, BETAS, ALPHAR, BETAR.
using ParameterTexts = std::array<std::string, 9>;

// What the window shows at start-up.
ParameterTexts initial_parameter_texts();

// Reads the nine texts into the state, one after the other. A text that cannot be read gives 0.
// A real too large to store throws "Floating point overflow": the parameters before it keep their
// new values, it and the later ones their old ones.
void read_parameters(BatchState& state, const ParameterTexts& texts);

// The same into a simulation and a number of runs, for batches that keep no results file.
void read_parameters(SimulationState& simulation, int32_t& n_sim, const ParameterTexts& texts);

}  // namespace zentrel
