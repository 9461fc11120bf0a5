#include "cli/scenario_options.h"

namespace zentrel {

std::string scenario_option_help() {
  constexpr std::size_t kMeaningColumn = 24;
  std::string help;
  for (const ScenarioParameterDescription& parameter : kScenario) {
    std::string line =
        "      --" + std::string(parameter.option) + " " + std::string(parameter.value);
    // An option too long for the column takes its meaning on the next line, as
    // --decimal-separator does.
    if (line.size() + 2 > kMeaningColumn) {
      help += line + "\n";
      line.clear();
    }
    line.resize(kMeaningColumn, ' ');
    help +=
        line + std::string(parameter.help) + " (default " + std::string(parameter.off_text) + ")\n";
  }
  return help;
}

}  // namespace zentrel
