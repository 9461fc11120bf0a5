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

void read_parameters(ModelState& state, const ParameterTexts& texts) {
  state.N_INI = read_integer(texts[0]);
  state.REP_PROB = read_real(texts[1]);
  state.SURV_PROB = read_real(texts[2]);
  state.MAX_AGE = read_integer(texts[3]);
  state.N_SIM = read_integer(texts[4]);
  state.ALPHAS = read_real(texts[5]);
  state.BETAS = read_real(texts[6]);
  state.ALPHAR = read_real(texts[7]);
  state.BETAR = read_real(texts[8]);
}

}  // namespace zentrel
