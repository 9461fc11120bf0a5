// zentrel-batch's command line: any arguments (fuzz_command_line.h). Parsing never
// crashes, a usage error always says what was wrong, and the options it accepts stay in range,
// the scenario's and the horizon among them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/options.h"
#include "fuzz/fuzz_command_line.h"
#include "scenario/force_inputs.h"
#include "text/decimal_separator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  FuzzedDataProvider provider(data, size);
  std::optional<std::vector<std::string>> arguments = fuzz::fuzzed_arguments(provider, 64);
  if (!arguments) return -1;
  std::string program = "zentrel-batch";
  std::vector<char*> argv = fuzz::make_argv(*arguments, program);
  const CommandLine command =
      parse_command_line(static_cast<int>(argv.size()) - 1, argv.data(), '.');
  if (command.action == CommandAction::UsageError && command.error.empty()) __builtin_trap();
  if (command.action == CommandAction::Run) {
    if (!keeps_line_layout(command.options.decimal_separator)) __builtin_trap();
    if (command.options.max_agents && *command.options.max_agents < 0) __builtin_trap();
    // A scenario is accepted only in range, and with standard deviations its means allow.
    const ScenarioSettings& s = command.options.scenario;
    for (const InputDescription& parameter : kScenario) {
      const double least = parameter.kind == TextKind::kCorrelation ? -1.0 : 0.0;
      const bool at_most_one =
          parameter.kind == TextKind::kCorrelation || parameter.kind == TextKind::kProbability;
      if (const auto* real = std::get_if<double ScenarioSettings::*>(&parameter.field)) {
        if (!(s.**real >= least && (!at_most_one || s.**real <= 1.0))) __builtin_trap();
      } else if (const auto* whole = std::get_if<int32_t ScenarioSettings::*>(&parameter.field)) {
        if (s.**whole < 0) __builtin_trap();
      }
    }
    // The horizon is a loop bound: never 0, never past the longest a run may last.
    if (s.years < 1 || s.years > kMostYears) __builtin_trap();
  }
  return 0;
}
