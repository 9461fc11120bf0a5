#include "cli/options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <vector>

#include "batch/parameter_options.h"
#include "cli/option_parsing.h"
#include "text/decimal_separator.h"

namespace zentrel {

namespace {

// getopt_long's return values: the nine parameter options return kFirstParameter plus their
// index in kParameterOptions.
constexpr int kFirstParameter = 512;
enum OptionCode : int {
  kSeed = 256,
  kOutput,
  kDecimalSeparator,
  kMaxAgents,
  kTrace,
  kJson,
  kQuiet,
  kHelp,
  kVersion,
  kVerbose,
  kPlots,
  kReport,
};

std::vector<option> long_options() {
  return options_with_parameters(
      kFirstParameter, {{"seed", required_argument, nullptr, kSeed},
                        {"output", required_argument, nullptr, kOutput},
                        {"decimal-separator", required_argument, nullptr, kDecimalSeparator},
                        {"max-agents", required_argument, nullptr, kMaxAgents},
                        {"trace", no_argument, nullptr, kTrace},
                        {"json", no_argument, nullptr, kJson},
                        {"quiet", no_argument, nullptr, kQuiet},
                        {"help", no_argument, nullptr, kHelp},
                        {"version", no_argument, nullptr, kVersion},
                        {"verbose", no_argument, nullptr, kVerbose},
                        {"plots", required_argument, nullptr, kPlots},
                        {"report", required_argument, nullptr, kReport}});
}

CommandLine usage_error(std::string message) {
  CommandLine result;
  result.action = CommandLineAction::UsageError;
  result.error = std::move(message);
  return result;
}

}  // namespace

CommandLine parse_command_line(int argc, char** argv, char default_separator) {
  CommandLine result;
  CliOptions& options = result.options;
  options.decimal_separator = default_separator;
  const std::vector<option> table = long_options();

  opterr = 0;  // the messages below name the option themselves
  optind = 0;  // a fresh scan, also when called again
  for (;;) {
    const int code = getopt_long(argc, argv, ":h", table.data(), nullptr);
    if (code == -1) break;
    const char* offending = argv[optind - 1];
    const int parameter = code - kFirstParameter;
    if (parameter >= 0 && parameter < static_cast<int>(kParameterOptions.size())) {
      options.texts[kParameterOptions[parameter].text_index] = optarg;
      continue;
    }
    switch (code) {
      case kSeed: {
        const auto seed = parse_whole(optarg, 0, std::numeric_limits<uint32_t>::max());
        if (!seed)
          return usage_error("--seed needs a whole number from 0 to 4294967295, not \"" +
                             std::string(optarg) + "\"");
        options.seed = static_cast<uint32_t>(*seed);
        break;
      }
      case kOutput:
        options.output = optarg;
        break;
      case kDecimalSeparator:
        if (optarg[0] == '\0' || optarg[1] != '\0')
          return usage_error("--decimal-separator needs exactly one byte, not \"" +
                             std::string(optarg) + "\"");
        if (!keeps_line_layout(optarg[0]))
          return usage_error(
              "--decimal-separator cannot be a digit, '-', '+', a blank, a line end or another "
              "control byte, since the average lines would no longer read back");
        options.decimal_separator = optarg[0];
        break;
      case kMaxAgents: {
        const auto budget = parse_whole(optarg, 0, std::numeric_limits<int32_t>::max());
        if (!budget)
          return usage_error("--max-agents needs a whole number from 0 to 2147483647, not \"" +
                             std::string(optarg) + "\"");
        options.max_agents = static_cast<int64_t>(*budget);
        break;
      }
      case kPlots:
        if (*optarg == '\0') return usage_error("--plots needs a folder name");
        options.plots = optarg;
        break;
      case kReport:
        if (*optarg == '\0') return usage_error("--report needs a file name");
        options.report = optarg;
        break;
      case kTrace:
        options.trace = true;
        break;
      case kJson:
        options.summary = SummaryFormat::Json;
        break;
      case kQuiet:
        options.summary = SummaryFormat::None;
        break;
      case 'h':
      case kHelp:
        result.action = CommandLineAction::Help;
        return result;
      case kVersion:  // read on, for --verbose
        result.action = CommandLineAction::Version;
        break;
      case kVerbose:
        options.verbose = true;
        break;
      default:
        return usage_error(refused_option_message(code, table, offending, kSeed));
    }
  }
  if (optind < argc)
    return usage_error("unexpected argument \"" + std::string(argv[optind]) + "\"");
  return result;
}

std::string usage_text() {
  return R"(Usage: zentrel-batch [OPTION]...
Runs one batch of the population model without a window: N_SIM runs of 100 years, the
results file, and a summary with the extinction estimate.

Parameters, each taking the text one would type into the window's box (a text that cannot
be read counts as 0, with a warning):
)" + parameter_option_help("TEXT", "number of simulations") +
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
      --plots DIR       draw the extinction risk by year (risk.svg, risk.png) and the
                        trajectory fan (fan.svg, fan.png) into DIR, made if missing
      --report FILE     write a report page (HTML, charts inline) that prints on A4
  -h, --help            print this help and exit
      --version         print the version and exit
      --verbose         also name the version of the random generator's block step in use
                        (with --version, or on standard error before a batch)

Exit status: 0 when the batch completed, 1 when an error ended it, 2 for a usage error.
)";
}

}  // namespace zentrel
