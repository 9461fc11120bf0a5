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
  // In the order of the boxes; a text that throws leaves its field and the later ones as they were.
  for (const Parameter parameter : kReadingOrder) {
    const std::string& text = texts[parameter];
    struct Read {
      SimulationState& simulation;
      int32_t& n_sim;
      const std::string& text;
      void operator()(int32_t SimulationState::*field) const {
        simulation.*field = read_integer(text);
      }
      void operator()(double SimulationState::*field) const { simulation.*field = read_real(text); }
      void operator()(RunCount) const { n_sim = read_integer(text); }
      // The nine set no force's field (batch/parameter_table.h checks it).
      void operator()(double ScenarioSettings::*) const {}
      void operator()(int32_t ScenarioSettings::*) const {}
      void operator()(YearSet ScenarioSettings::*) const {}
      void operator()(std::vector<double> ScenarioSettings::*) const {}
      void operator()(LitterSizes ScenarioSettings::*) const {}
      void operator()(StartAges ScenarioSettings::*) const {}
    };
    std::visit(Read{simulation, n_sim, text}, describe(parameter).field);
  }
}

void read_parameters(BatchState& state, const ParameterTexts& texts) {
  read_parameters(state.simulation, state.N_SIM, texts);
}

}  // namespace zentrel
