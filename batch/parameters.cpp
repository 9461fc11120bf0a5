/*
 * Turns the box texts into numbers, storing each before the next is read.
 */
#include "batch/parameters.h"

#include "text/number_text.h"

namespace zentrel {

namespace {
int32_t read_integer(const std::string& text) {
  return PARSE_INTEGER(text).value;
}
double read_real(const std::string& text) {
  return STORE_REAL(PARSE_REAL(text).value);
}
}  // namespace

void read_parameters(SimulationState& simulation, int32_t& n_sim, const ParameterTexts& texts) {
  using enum Parameter;
  // Keep this order: if SURV_PROB throws, N_INI and REP_PROB are already new while MAX_AGE and all
  // after it stay old.
  simulation.N_INI = read_integer(texts[N_INI]);
  simulation.REP_PROB = read_real(texts[REP_PROB]);
  simulation.SURV_PROB = read_real(texts[SURV_PROB]);
  simulation.MAX_AGE = read_integer(texts[MAX_AGE]);
  // The run count lives outside SimulationState but keeps its place in the reading order.
  n_sim = read_integer(texts[N_SIM]);
  simulation.ALPHAS = read_real(texts[ALPHAS]);
  simulation.BETAS = read_real(texts[BETAS]);
  simulation.ALPHAR = read_real(texts[ALPHAR]);
  simulation.BETAR = read_real(texts[BETAR]);
}

void read_parameters(BatchState& state, const ParameterTexts& texts) {
  read_parameters(state.simulation, state.N_SIM, texts);
}

}  // namespace zentrel
