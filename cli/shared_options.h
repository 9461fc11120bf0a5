#pragma once

// What the commands' lines share: what a line asks for, the options every command has (the
// parameters, the scenario, help) and those of the commands that run batches side by side.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "batch/parameter_table.h"
#include "cli/option_table.h"
#include "model_file/model_texts.h"
#include "scenario/force_inputs.h"

namespace zentrel {

enum class CommandAction { Run, Help, Version, UsageError };

// A command line as read: what it asks for and, to run, the command's options.
template <class Options>
struct ParsedLine {
  CommandAction action = CommandAction::Run;
  Options options;
  std::string error;  // for UsageError: what was wrong, without a full stop
  ModelTexts model;   // the inputs' and the seed's texts as given, by the model file or typed
  std::optional<std::string> write_model;  // --write-model: the file to write instead of a run
};

template <class Options>
ParsedLine<Options> usage_error(std::string message) {
  ParsedLine<Options> line;
  line.action = CommandAction::UsageError;
  line.error = std::move(message);
  return line;
}

// -h and --help, which end the scan. The abbreviation --h meant --help before the forces' options
// that begin with an h made it ambiguous: spelled out, it keeps its meaning.
template <class Line>
std::vector<OptionEntry<Line>> help_options(const std::string& section) {
  const auto help = [](Line& line) { line.action = CommandAction::Help; };
  return {switch_option<Line>("help", help, true, 'h', {section, "", "print this help and exit"}),
          switch_option<Line>("h", help, true)};
}

// The most batches a study or search runs side by side (--jobs).
inline constexpr int kMostJobs = 1024;

// --jobs N, from 1 to kMostJobs.
template <class Line>
OptionEntry<Line> jobs_option(OptionHelp help) {
  return whole_number_option<Line>(
      "jobs", 1, kMostJobs,
      [](Line& line, uint64_t jobs) { line.options.jobs = static_cast<int>(jobs); },
      std::move(help));
}

// --max-agents N, an agent budget from 0 to the largest 32-bit integer.
template <class Line>
OptionEntry<Line> max_agents_option(OptionHelp help) {
  return whole_number_option<Line>(
      "max-agents", 0, std::numeric_limits<int32_t>::max(),
      [](Line& line, uint64_t budget) { line.options.max_agents = static_cast<int64_t>(budget); },
      std::move(help));
}

// --seed S of a study or search, any 64-bit number.
template <class Line>
OptionEntry<Line> study_seed_option(OptionHelp help) {
  return whole_number_option<Line>(
      "seed", 0, std::numeric_limits<uint64_t>::max(),
      [](Line& line, uint64_t seed) { line.options.seed = seed; }, std::move(help));
}

// The help of a parameter's option in the section "parameters", with its default, the window's
// initial text: "      --n-ini TEXT      initial population size (default 30)". All but --n-sim
// take `value`; --n-sim takes TEXT and is described as `n_sim_meaning`.
OptionHelp parameter_help(const InputDescription& parameter, const std::string& value,
                          const std::string& n_sim_meaning);

// One entry per parameter of the table, in its order, each handing its text to `take`.
template <class Options>
std::vector<OptionEntry<Options>> parameter_options(
    std::function<OptionOutcome(Options&, const InputDescription&, const std::string&)> take,
    const std::function<OptionHelp(const InputDescription&)>& help) {
  std::vector<OptionEntry<Options>> entries;
  for (const InputDescription& parameter : kParameters)
    entries.push_back({std::string(parameter.option), 0, true,
                       [take, &parameter](Options& options, const std::string& value) {
                         return take(options, parameter, value);
                       },
                       help(parameter)});
  return entries;
}

// --lenient: a parameter's text that cannot be read counts as 0, with a warning, as the window
// reads it, instead of being refused.
template <class Line>
OptionEntry<Line> lenient_option() {
  return switch_option<Line>("lenient", [](Line& line) { line.options.lenient = true; }, false, 0,
                             {"parameters", "",
                              "read a text that cannot be read as 0, with a warning, as the\n"
                              "window does (without it, such a text is refused)"});
}

// The help of a scenario option in the section "scenario", with its default:
// "      --catastrophe-p P   probability of a catastrophe in a year (default 0)".
OptionHelp scenario_help(const InputDescription& parameter);

// One entry per scenario parameter, in the table's order, each handing its text to `take`.
template <class Options>
std::vector<OptionEntry<Options>> scenario_options(
    std::function<OptionOutcome(Options&, const InputDescription&, const std::string&)> take) {
  std::vector<OptionEntry<Options>> entries;
  for (const InputDescription& parameter : kScenario) {
    // A switch takes no value: given, it is "yes" (a model file may still say "no").
    const bool takes_value = parameter.kind != TextKind::kSwitch;
    entries.push_back({std::string(parameter.option), 0, takes_value,
                       [take, &parameter, takes_value](Options& options, const std::string& value) {
                         return take(options, parameter,
                                     takes_value || !value.empty() ? value : std::string("yes"));
                       },
                       scenario_help(parameter)});
  }
  return entries;
}

}  // namespace zentrel
