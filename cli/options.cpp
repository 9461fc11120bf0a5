/*
 * Turns the command line of the batch command into a CommandLine: an action, the options, or the
 * message of a refusal. One table of entries says how each option is spelled and what it stores,
 * and both the parser and the echo of the typed command are built from it, so they recognise
 * options alike. Parsing scans the words in order, each entry writing into the same CommandLine,
 * and then checks the scenario against the parameter texts once the whole line is known. The help
 * text takes its parameter and scenario lines from shared functions and spells out the rest by
 * hand.
 */
#include "cli/options.h"

#include <limits>
#include <vector>

#include "batch/parameters.h"
#include "batch/scenario_texts.h"
#include "cli/option_table.h"
#include "cli/scenario_options.h"
#include "text/decimal_separator.h"
#include "text/input_excerpt.h"

namespace zentrel {

namespace {

// An entry's place in this table is the index the scan hands back, so the parts may be put in any
// order as long as one table serves a whole scan. It is built anew on each call.
std::vector<OptionEntry<CommandLine>> option_table() {
  using Entry = OptionEntry<CommandLine>;
  // A parameter option never refuses its text: what cannot be read counts as 0 with a warning, and
  // that is settled after parsing. Given twice, the later text replaces the earlier one.
  std::vector<Entry> table = parameter_options<CommandLine>(
      [](CommandLine& line, const ParameterDescription& parameter, const std::string& value) {
        line.options.texts[parameter.parameter] = value;
        return OptionOutcome::next();
      });
  // Unlike the parameters, a scenario value is read on the spot, and one that cannot be accepted
  // ends the scan with a usage error.
  const std::vector<Entry> scenario = scenario_options<CommandLine>(
      [](CommandLine& line, const ScenarioParameterDescription& parameter,
         const std::string& value) {
        if (auto refusal = read_scenario_text(line.options.scenario, parameter, value))
          return OptionOutcome::refuse(std::move(*refusal));
        return OptionOutcome::next();
      });
  table.insert(table.end(), scenario.begin(), scenario.end());
  // --json and --quiet set the same field, so the later one wins. --help stops the scan, so words
  // after it are not looked at; --version does not, so "--version --help" prints the help.
  const std::vector<Entry> rest = {
      whole_number_option<CommandLine>("seed", 0, std::numeric_limits<uint32_t>::max(),
                                       [](CommandLine& line, uint64_t seed) {
                                         // The cast loses nothing, since the entry's range already
                                         // ends at the largest 32-bit value: 4294967295 is taken
                                         // and 4294967296 refused.
                                         line.options.seed = static_cast<uint32_t>(seed);
                                       }),
      text_option<CommandLine>(
          "output", [](CommandLine& line, const std::string& path) { line.options.output = path; }),
      {"decimal-separator", 0, true,
       [](CommandLine& line, const std::string& value) {
         // The length counts bytes, not characters, so a separator that takes two bytes in UTF-8
         // is refused, as is an empty value. This test must come first, because the next one reads
         // value[0].
         if (value.size() != 1)
           return OptionOutcome::refuse("--decimal-separator needs exactly one byte, not \"" +
                                        shortened_text(value) + "\"");
         if (!keeps_line_layout(value[0]))
           return OptionOutcome::refuse(
               "--decimal-separator cannot be a digit, '-', '+', a blank, a line end or another "
               "control byte, since the average lines would no longer read back");
         line.options.decimal_separator = value[0];
         return OptionOutcome::next();
       }},
      max_agents_option<CommandLine>(),
      switch_option<CommandLine>("projection",
                                 [](CommandLine& line) { line.options.projection = true; }),
      switch_option<CommandLine>("trace", [](CommandLine& line) { line.options.trace = true; }),
      switch_option<CommandLine>(
          "json", [](CommandLine& line) { line.options.summary = SummaryFormat::Json; }),
      switch_option<CommandLine>(
          "quiet", [](CommandLine& line) { line.options.summary = SummaryFormat::None; }),
      switch_option<CommandLine>(
          "help", [](CommandLine& line) { line.action = CommandLineAction::Help; }, true, 'h'),
      // Read on after --version, for --verbose.
      switch_option<CommandLine>(
          "version", [](CommandLine& line) { line.action = CommandLineAction::Version; }),
      switch_option<CommandLine>("verbose", [](CommandLine& line) { line.options.verbose = true; }),
      named_path_option<CommandLine>(
          "plots", "a folder name",
          [](CommandLine& line, const std::string& folder) { line.options.plots = folder; }),
      named_path_option<CommandLine>(
          "report", "a file name",
          [](CommandLine& line, const std::string& file) { line.options.report = file; }),
      // The abbreviations --h and --p meant --help and --plots before the scenario's options
      // (--harvest-..., --projection) made them ambiguous; spelled out, they keep their meaning.
      switch_option<CommandLine>(
          "h", [](CommandLine& line) { line.action = CommandLineAction::Help; }, true),
      {"p", 0, true,
       [](CommandLine& line, const std::string& folder) {
         // Written out instead of using named_path_option, which would build its message from the
         // entry's own name and say "--p" where the help lists --plots.
         if (folder.empty()) return OptionOutcome::refuse("--plots needs a folder name");
         line.options.plots = folder;
         return OptionOutcome::next();
       }},
  };
  table.insert(table.end(), rest.begin(), rest.end());
  return table;
}

}  // namespace

// Returns either the complete command line or one that holds only the UsageError action and its
// message. The caller chooses what to do by `action`, which the scan leaves at Run unless an
// option changes it.
CommandLine parse_command_line(int argc, char** argv, char default_separator) {
  CommandLine result;
  // Set before the scan, so that --decimal-separator can override it.
  result.options.decimal_separator = default_separator;
  if (auto refusal = parse_options(argc, argv, option_table(), result)) {
    // The refusal goes into a fresh CommandLine, so none of the options stored before the scan
    // stopped reach the caller.
    CommandLine error;
    error.action = CommandLineAction::UsageError;
    error.error = std::move(*refusal);
    return error;
  }
  // This check needs the finished line, because scenario and parameter options may come in any
  // order. It is skipped for help and version, which run no batch and so print whatever the
  // scenario says.
  if (result.action == CommandLineAction::Run) {
    if (auto refusal = scenario_refusal(result.options.scenario, result.options.texts)) {
      CommandLine error;
      error.action = CommandLineAction::UsageError;
      error.error = std::move(*refusal);
      return error;
    }
  }
  return result;
}

// The typed command for the charts and the report, without --quiet and --verbose. The words to
// drop are found by scanning with the same table, so abbreviations are caught too, while a file
// named "--quiet" given as the value of --output stays.
std::string batch_result_command(int argc, char** argv) {
  return result_command(argc, argv, option_table());
}

// A new or changed entry in the table above needs its line here as well, except for parameters and
// scenario options, whose lines are generated. The spellings --h and --p work but are not listed.
std::string usage_text() {
  // The raw text starts right after the parenthesis, so the help opens without a blank line. The
  // later pieces begin with a line break on purpose: the parameter lines already end in one, and
  // the second makes the blank line between sections.
  return R"(Usage: zentrel-batch [OPTION]...
Runs one batch of the population model without a window: N_SIM runs of 100 years, the
results file, and a summary with the extinction estimate.

Parameters, each taking the text one would type into the window's box (a text that cannot
be read counts as 0, with a warning):
)" + parameter_option_help("TEXT", "number of simulations") +
         R"(
Scenario (every option at its default leaves the years as they are):
)" + scenario_option_help() +
         R"(
Batch:
      --seed N          seed from the clock reading N (0 to 4294967295) instead of the
                        millisecond clock; the seed used is always reported
      --output PATH     results file (default output.txt in the working directory)
      --decimal-separator C
                        the one byte written in the average lines (default: the locale's);
                        not a digit, '-', '+', a blank, a line end or a control byte
      --max-agents N    agent budget (0 to 2147483647; default: half the physical memory)

Output:
      --trace           print the batch's events on standard output as they happen
      --json            print the summary as JSON
      --quiet           print no summary
      --projection      add the deterministic projection to the summary (always there
                        with a scenario)
      --plots DIR       draw the extinction risk by year (risk.svg, risk.png) and the
                        trajectory fan (fan.svg, fan.png) into DIR, made if missing
      --report FILE     write a report page (HTML, charts inline) that prints on A4
  -h, --help            print this help and exit
      --version         print the version and exit
      --verbose         also name the version of the random generator's block step in use
                        (with --version, or on standard error before a batch)

Exit status: 0 when the batch completed, 1 when an error ended it, 2 for a usage error (nothing
is run), 130 or 143 when interrupted by SIGINT or SIGTERM (the results file keeps the finished
runs).
)";
}

}  // namespace zentrel
