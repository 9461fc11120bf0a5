#pragma once

// The scenario's parameters as texts: read from an option's value, and written back for the
// summaries.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "batch/parameter_texts.h"
#include "scenario/force_inputs.h"
#include "scenario/scenario_settings.h"

namespace zentrel {

// Reads `text` as the value of `parameter` into `settings`. Returns a message that names the
// option when the text does not read (a real as the batch reads the nine's texts, a whole number
// in plain digits, a year list) or the value lies outside what the parameter may be. The limit a
// standard deviation has from its mean is scenario_problem's.
std::optional<std::string> read_scenario_text(ScenarioSettings& settings,
                                              const InputDescription& parameter,
                                              std::string_view text);

// The value of `parameter` in `settings`: a JSON number, or for a year list its text (none: no
// year).
struct ScenarioValue {
  std::string text;
  bool is_number;
};
ScenarioValue scenario_value(const ScenarioSettings& settings, const InputDescription& parameter);

// One text per scenario parameter, in the table's order: a study's set, as typed or read from a
// design file.
using ScenarioTexts = std::array<std::string, kScenarioParameterCount>;

// Null when `settings` can run with the nine `texts` as the batch will read them; otherwise
// scenario_problem's message. Texts the batch stops at leave nothing to check: it ends with their
// error before any run.
std::optional<std::string> scenario_refusal(const ScenarioSettings& settings,
                                            const ParameterTexts& texts);

// Every parameter at its off text.
ScenarioTexts off_scenario_texts();

// Whether some text differs from its off text.
bool scenario_given(const ScenarioTexts& texts);

// Reads every text in the table's order into `settings` (from its defaults); the first text that
// does not read gives the message.
std::optional<std::string> read_scenario_texts(ScenarioSettings& settings,
                                               const ScenarioTexts& texts);

}  // namespace zentrel
