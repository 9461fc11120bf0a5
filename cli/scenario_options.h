#pragma once

// The scenario's options, made from its table (batch/scenario_table.h), and their help.

#include <functional>
#include <string>
#include <vector>

#include "batch/scenario_table.h"
#include "cli/option_table.h"

namespace zentrel {

// One entry per scenario parameter, in the table's order, each handing its text to `take`.
template <class Options>
std::vector<OptionEntry<Options>> scenario_options(
    std::function<OptionOutcome(Options&, const ScenarioParameterDescription&, const std::string&)>
        take) {
  std::vector<OptionEntry<Options>> entries;
  for (const ScenarioParameterDescription& parameter : kScenario)
    entries.push_back({std::string(parameter.option), 0, true,
                       [take, &parameter](Options& options, const std::string& value) {
                         return take(options, parameter, value);
                       }});
  return entries;
}

// The help lines of the scenario's options, each with its default:
// "      --catastrophe-p P   probability of a catastrophe in a year (default 0)".
std::string scenario_option_help();

}  // namespace zentrel
