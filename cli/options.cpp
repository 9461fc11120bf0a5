/*
 * Turns the zentrel-batch command line into a CommandLine, and makes the help from the same option
 * table. Small functions build the entries of one group each, option_table joins them, and
 * parse_command_line runs the table over argv and the model file. Rules that join several options,
 * or depend on --lenient, wait until the whole line is read, so they do not hang on the order of
 * the options. The echoed command and the usage text build the table anew, so a new entry reaches
 * them too.
 */
#include "cli/options.h"

#include <limits>
#include <vector>

#include "batch/parameters.h"
#include "batch/scenario_texts.h"
#include "batch/text_refusal.h"
#include "cli/criterion_options.h"
#include "cli/model_options.h"
#include "text/decimal_separator.h"
#include "text/input_excerpt.h"

namespace zentrel {

namespace {

using Entry = OptionEntry<CommandLine>;

Entry decimal_separator_option() {
  return {"decimal-separator",
          0,
          true,
          [](CommandLine& line, const std::string& value) {
            // The size counts bytes, so an empty value is refused, and so is a single character
            // that UTF-8 writes in two or more bytes, such as "·".
            if (value.size() != 1)
              return OptionOutcome::refuse("--decimal-separator needs exactly one byte, not \"" +
                                           shortened_text(value) + "\"");
            if (!keeps_line_layout(value[0]))
              return OptionOutcome::refuse(
                  "--decimal-separator cannot be a digit, '-', '+', a blank, a line end or another "
                  "control byte, since the average lines would no longer read back");
            line.options.decimal_separator = value[0];
            return OptionOutcome::next();
          },
          {"batch", "C",
           "the one byte written in the average lines (default: the locale's);\n"
           "not a digit, '-', '+', a blank, a line end or a control byte"}};
}

// The seed's upper bound is the largest uint32_t, 4294967295, so the cast loses nothing:
// 4294967296 is refused before the setter runs.
std::vector<Entry> batch_options() {
  return {
      whole_number_option<CommandLine>(
          "seed", 0, std::numeric_limits<uint32_t>::max(),
          [](CommandLine& line, uint64_t seed) { line.options.seed = static_cast<uint32_t>(seed); },
          {"batch", "N",
           "seed from the clock reading N ({range}) instead of the\n"
           "millisecond clock; the seed used is always reported"}),
      text_option<CommandLine>(
          "output", [](CommandLine& line, const std::string& path) { line.options.output = path; },
          {"batch", "PATH",
           "results file (default " + std::string(FILE_NAME) + " in the working directory)"}),
      decimal_separator_option(),
      max_agents_option<CommandLine>(
          {"batch", "N", "agent budget ({range}; default: half the physical memory)"}),
  };
}

std::vector<Entry> file_options() {
  return model_options<CommandLine>("model");
}

// Stands apart because output_options uses it twice: as the listed option, and for the `apply` of
// the entry `p`. That function has captured the long name, so an empty --p is refused as "--plots
// needs a folder name".
Entry plots_option() {
  return named_path_option<CommandLine>(
      "plots", "a folder name",
      [](CommandLine& line, const std::string& folder) { line.options.plots = folder; },
      {"output", "DIR",
       "draw the extinction risk by year (risk.svg, risk.png) and the\n"
       "trajectory fan (fan.svg, fan.png) into DIR, made if missing"});
}

std::vector<Entry> output_options() {
  using Line = CommandLine;
  // --json and --quiet set the same field, so the later one wins: `--quiet --json` prints JSON,
  // `--json --quiet` prints no summary.
  std::vector<Entry> entries = {
      switch_option<Line>(
          "trace", [](Line& line) { line.options.trace = true; }, false, 0,
          {"output", "", "print the batch's events on standard output as they happen"}),
      switch_option<Line>("json", [](Line& line) { line.options.summary = SummaryFormat::Json; },
                          false, 0, {"output", "", "print the summary as JSON"}),
      switch_option<Line>("quiet", [](Line& line) { line.options.summary = SummaryFormat::None; },
                          false, 0, {"output", "", "print no summary"}),
      switch_option<Line>("projection", [](Line& line) { line.options.projection = true; }, false,
                          0,
                          {"output", "",
                           "add the deterministic projection to the summary (always there\n"
                           "with a scenario)"}),
  };
  for (Entry& entry : criterion_options<Line>("output")) entries.push_back(std::move(entry));
  for (Entry& entry : pedigree_options<Line>("output")) entries.push_back(std::move(entry));
  for (Entry& entry : std::vector<Entry>{
           plots_option(),
           named_path_option<Line>(
               "report", "a file name",
               [](Line&line, const std::string&file) { line.options.report = file; },
               {"output", "FILE", "write a report page (HTML, charts inline) that prints on A4"})})
    entries.push_back(std::move(entry));
  for (Entry& entry : help_options<Line>("output")) entries.push_back(std::move(entry));
  // Read on after --version, for --verbose.
  entries.push_back(switch_option<Line>("version",
                                        [](Line& line) { line.action = CommandAction::Version; },
                                        false, 0, {"output", "", "print the version and exit"}));
  entries.push_back(
      switch_option<Line>("verbose", [](Line& line) { line.options.verbose = true; }, false, 0,
                          {"output", "",
                           "also name the version of the random generator's block step in use\n"
                           "(with --version, or on standard error before a batch)"}));
  // The abbreviation --p meant --plots before --projection made it ambiguous; spelled out, it
  // keeps its meaning.
  entries.push_back({"p", 0, true, plots_option().apply});
  return entries;
}

std::vector<Entry> option_table() {
  std::vector<Entry> table = parameter_options<CommandLine>(
      [](CommandLine& line, const InputDescription& parameter, const std::string& value) {
        // Kept as typed, not read yet: --lenient may still follow on the line, and it decides
        // whether an unreadable text is refused.
        line.options.texts[*parameter.parameter] = value;
        return OptionOutcome::next();
      },
      [](const InputDescription& parameter) {
        return parameter_help(parameter, "TEXT", "number of simulations");
      });
  table.push_back(lenient_option<CommandLine>());
  for (std::vector<Entry> part :
       {scenario_options<CommandLine>(
            [](CommandLine&line, const InputDescription&parameter, const std::string&value) {
              // Read at once, unlike the parameters, so --lenient does not soften a refusal here.
              // For a value from the model file, parse_options_with_model puts FILE:LINE:COLUMN
              // before the message.
              if (auto refusal = read_scenario_text(line.options.scenario, parameter, value))
                return OptionOutcome::refuse(std::move(*refusal));
              return OptionOutcome::next();
            }),
        batch_options(), file_options(), output_options()})
    table.insert(table.end(), part.begin(), part.end());
  return table;
}

}  // namespace

CommandLine parse_command_line(int argc, char** argv, char default_separator) {
  CommandLine result;
  // Set before the parse, so that a typed --decimal-separator replaces it.
  result.options.decimal_separator = default_separator;
  if (auto refusal = parse_options_with_model(argc, argv, option_table(), result))
    return usage_error<CliOptions>(std::move(*refusal));
  // Help and version skip the checks below, so an unreadable parameter text does not keep
  // `--version` from being answered. The model file has not been read in that case either.
  if (result.action != CommandAction::Run) return result;
  if (auto refusal = pedigree_request_problem(result.options.pedigree))
    return usage_error<CliOptions>(std::move(*refusal));
  // The pedigree's parents and F are those genetics follows.
  if (result.options.pedigree.file) result.options.scenario.genetics = 1;
  if (!result.options.lenient)
    if (auto refusal = parameter_texts_refusal(result.options.texts))
      return usage_error<CliOptions>(std::move(*refusal));
  // Must follow the genetics assignment above: with a pedigree file the scenario is judged with
  // genetics at 1, whatever the options gave. This check runs under --lenient too.
  if (auto refusal = scenario_refusal(result.options.scenario, result.options.texts))
    return usage_error<CliOptions>(std::move(*refusal));
  // Needs the final number of years, which may be typed after the criterion, so it cannot be done
  // while the line is being read.
  if (auto refusal =
          criterion_horizon_problem(result.options.criterion, result.options.scenario.years))
    return usage_error<CliOptions>(std::move(*refusal));
  return result;
}

// Uses the parser's own table, so options and values are told apart alike: `--seed 7 --quiet`
// gives the same command as `--seed 7`, while in `--output --quiet` the second word is a path and
// stays.
std::string batch_result_command(int argc, char** argv) {
  return result_command(argc, argv, option_table());
}

// An entry is listed only if its section is one of the five named here; `p`, whose section is
// empty, stays out.
std::string usage_text() {
  const std::vector<Entry> table = option_table();
  return R"(Usage: zentrel-batch [OPTION]...
Runs one batch of the population model without a window: N_SIM runs of 100 years (or of
--years Y), the results file, and a summary with the extinction estimate.

Parameters, each taking the text one would type into the window's box (a text that cannot
be read is refused, unless --lenient):
)" + options_help(table, "parameters") +
         R"(
Scenario (every option at its default leaves the years as they are):
)" + options_help(table, "scenario") +
         "\nBatch:\n" + options_help(table, "batch") + "\nModel file:\n" +
         options_help(table, "model") + "\nOutput:\n" + options_help(table, "output") +
         R"(
Exit status: 0 when the batch completed, 1 when an error ended it, 2 for a usage error (nothing
is run), 130 or 143 when interrupted by SIGINT or SIGTERM (the results file keeps the finished
runs).
)";
}

}  // namespace zentrel
