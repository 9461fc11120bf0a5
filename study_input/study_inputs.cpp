/*
 * Builds the table of inputs once from kInputs and finds its entries by name. A scenario position
 * is looked up only for an entry without a parameter, and SetTexts goes by the same test to choose
 * where a text is kept. The table lives as long as the program, so pointers to its entries stay
 * valid and inputs can be compared by address.
 */
#include "study_input/study_inputs.h"

namespace zentrel {

namespace {

InputKind kind_of(const InputDescription& input) {
  if (input.kind == TextKind::kYears || input.kind == TextKind::kRateList ||
      input.kind == TextKind::kLitter || input.kind == TextKind::kMating ||
      input.kind == TextKind::kStartAges)
    return InputKind::kList;
  return input.whole() ? InputKind::kInteger : InputKind::kReal;
}

std::array<StudyInput, kStudyInputCount> make_inputs() {
  std::array<StudyInput, kStudyInputCount> inputs;
  std::size_t i = 0;
  for (const InputDescription& p : kInputs) {
    std::optional<std::size_t> scenario;
    if (!p.parameter) scenario = scenario_index(p);
    inputs[i++] = {p.option, p.column, kind_of(p), p.parameter, scenario, &p};
  }
  return inputs;
}

// "EV_smax" becomes "ev-smax". Only the name asked for is changed, so a table option with a
// capital or an underscore would never be found.
std::string key_of(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    if (c == '_') c = '-';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

}  // namespace

const std::array<StudyInput, kStudyInputCount>& study_inputs() {
  static const std::array<StudyInput, kStudyInputCount> inputs = make_inputs();
  return inputs;
}

const StudyInput* find_study_input(std::string_view name) {
  const std::string key = key_of(name);
  for (const StudyInput& input : study_inputs())
    if (input.option == key) return &input;
  return nullptr;
}

std::string& SetTexts::operator[](const StudyInput& input) {
  if (input.parameter) return parameters[*input.parameter];
  return scenario[*input.scenario];
}

const std::string& SetTexts::operator[](const StudyInput& input) const {
  if (input.parameter) return parameters[*input.parameter];
  return scenario[*input.scenario];
}

}  // namespace zentrel
