/*
 * Joins kParameters and kScenario into one table of inputs, finds an entry by name and uses an
 * entry to reach its text in a SetTexts. Each entry fills exactly one of `parameter` and
 * `scenario`, and SetTexts relies on this when it reads `scenario` without a test.
 */
#include "study_input/study_inputs.h"

namespace zentrel {

namespace {

// A kind without a case here becomes a real, so a new whole-number kind needs its own case.
InputKind kind_of(ScenarioKind kind) {
  switch (kind) {
    case ScenarioKind::kYears:
      return InputKind::kYears;
    case ScenarioKind::kCount:
    case ScenarioKind::kAge:
      return InputKind::kInteger;
    default:
      return InputKind::kReal;
  }
}

std::array<StudyInput, kStudyInputCount> make_inputs() {
  std::array<StudyInput, kStudyInputCount> inputs;
  std::size_t i = 0;
  for (const ParameterDescription& p : kParameters)
    inputs[i++] = {p.option, p.column, p.integer ? InputKind::kInteger : InputKind::kReal,
                   p.parameter, std::nullopt};
  for (const ScenarioParameterDescription& p : kScenario)
    inputs[i++] = {p.option, p.column, kind_of(p.kind), std::nullopt, p.parameter};
  return inputs;
}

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
  // Built at the first call and kept until the program ends, so pointers from find_study_input
  // stay valid.
  static const std::array<StudyInput, kStudyInputCount> inputs = make_inputs();
  return inputs;
}

// Only `option` is compared: a column's name is found when key_of turns it into the option's text.
const StudyInput* find_study_input(std::string_view name) {
  const std::string key = key_of(name);
  for (const StudyInput& input : study_inputs())
    if (input.option == key) return &input;
  return nullptr;
}

std::string& SetTexts::operator[](const StudyInput& input) {
  if (input.parameter) return parameters[*input.parameter];
  return scenario[scenario_index(*input.scenario)];
}

const std::string& SetTexts::operator[](const StudyInput& input) const {
  if (input.parameter) return parameters[*input.parameter];
  return scenario[scenario_index(*input.scenario)];
}

}  // namespace zentrel
