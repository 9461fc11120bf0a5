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

void read_parameters(BatchState& state, const ParameterTexts& texts) {
  state.simulation.N_INI = read_integer(texts[0]);
  state.simulation.REP_PROB = read_real(texts[1]);
  state.simulation.SURV_PROB = read_real(texts[2]);
  state.simulation.MAX_AGE = read_integer(texts[3]);
  state.N_SIM = read_integer(texts[4]);
  state.simulation.ALPHAS = read_real(texts[5]);
  state.simulation.BETAS = read_real(texts[6]);
  state.simulation.ALPHAR = read_real(texts[7]);
  state.simulation.BETAR = read_real(texts[8]);
}

}  // namespace zentrel
