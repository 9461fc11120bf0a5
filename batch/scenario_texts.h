#pragma once

// The scenario's parameters as texts: read from an option's value, and written back for the
// summaries.

#include <optional>
#include <string>
#include <string_view>

#include "batch/scenario_table.h"
#include "scenario/scenario_settings.h"

namespace zentrel {

// Reads `text` as the value of `parameter` into `settings`. Returns a message that names the
// option when the text does not read (a real as the batch reads the nine's texts, a whole number
// in plain digits, a year list) or the value lies outside what the parameter may be. The limit a
// standard deviation has from its mean is scenario_problem's.
std::optional<std::string> read_scenario_text(ScenarioSettings& settings,
                                              const ScenarioParameterDescription& parameter,
                                              std::string_view text);

// The value of `parameter` in `settings`: a JSON number, or for a year list its text (none: no
// year).
struct ScenarioValue {
  std::string text;
  bool is_number;
};
ScenarioValue scenario_value(const ScenarioSettings& settings, ScenarioParameter parameter);

}  // namespace zentrel
