#pragma once

// The command line of zentrel-batch.

#include <cstdint>
#include <optional>
#include <string>

#include "batch/batch_state.h"
#include "batch/parameter_texts.h"
#include "cli/pedigree_options.h"
#include "cli/shared_options.h"
#include "scenario/scenario_settings.h"
#include "study/risk_criterion.h"

namespace zentrel {

enum class SummaryFormat { Text, Json, None };

struct CliOptions {
  ParameterTexts texts = initial_parameter_texts();
  std::optional<uint32_t> seed;  // none: the millisecond clock
  std::string output = FILE_NAME;
  char decimal_separator = '.';
  std::optional<int64_t> max_agents;  // none: the population's default budget
  bool trace = false;
  SummaryFormat summary = SummaryFormat::Text;
  bool verbose = false;               // name the generator's block step
  std::optional<std::string> plots;   // folder for the charts
  std::optional<std::string> report;  // the report page
  ScenarioSettings scenario;          // off unless a scenario option says otherwise
  bool projection = false;            // the projection's section even with the scenario off
  bool lenient = false;               // a text that cannot be read counts as 0, as in the window
  CriterionRequest criterion;         // the criterion's section of the summary, when wanted
  PedigreeRequest pedigree;           // the pedigree file, when wanted
};

using CommandLine = ParsedLine<CliOptions>;

// `default_separator` is the separator used unless --decimal-separator is given. A scenario the
// parameters do not allow (a standard deviation too large for its mean, as the batch will read
// the mean's text) is a usage error, and so is a parameter's text the batch cannot read, unless
// --lenient asks for the window's reading.
CommandLine parse_command_line(int argc, char** argv, char default_separator);

// The command as typed without --quiet and --verbose, for the charts and the report: they change
// only what is said on the terminal.
std::string batch_result_command(int argc, char** argv);

// The text --help prints.
std::string usage_text();

}  // namespace zentrel
