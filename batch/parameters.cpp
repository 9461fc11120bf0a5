#include "batch/parameters.h"

#include "text/number_text.h"

namespace zentrel {

ParameterTexts initial_parameter_texts() {
  return {"30", "0.9", "0.95", "10", "10", "0.001", "1.5", "0.0001", "3"};
}

namespace {
int32_t read_integer(const std::string& text) {
  return PARSE_INTEGER(text).value;
}
double read_real(const std::string& text) {
  return STORE_REAL(PARSE_REAL(text).value);
}
}  // namespace

void read_parameters(SimulationState& simulation, int32_t& n_sim, const ParameterTexts& texts) {
  simulation.N_INI = read_integer(texts[0]);
  simulation.REP_PROB = read_real(texts[1]);
  simulation.SURV_PROB = read_real(texts[2]);
  simulation.MAX_AGE = read_integer(texts[3]);
  n_sim = read_integer(texts[4]);
  simulation.ALPHAS = read_real(texts[5]);
  simulation.BETAS = read_real(texts[6]);
  simulation.ALPHAR = read_real(texts[7]);
  simulation.BETAR = read_real(texts[8]);
}

void read_parameters(BatchState& state, const ParameterTexts& texts) {
  read_parameters(state.simulation, state.N_SIM, texts);
}

}  // namespace zentrel
