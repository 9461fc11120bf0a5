#include "cli/options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <vector>

#include "batch/parameter_options.h"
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
  std::vector<option> options;
  for (std::size_t i = 0; i < kParameterOptions.size(); ++i)
    options.push_back({kParameterOptions[i].name, required_argument, nullptr,
                       kFirstParameter + static_cast<int>(i)});
  options.push_back({"seed", required_argument, nullptr, kSeed});
  options.push_back({"output", required_argument, nullptr, kOutput});
  options.push_back({"decimal-separator", required_argument, nullptr, kDecimalSeparator});
  options.push_back({"max-agents", required_argument, nullptr, kMaxAgents});
  options.push_back({"trace", no_argument, nullptr, kTrace});
  options.push_back({"json", no_argument, nullptr, kJson});
  options.push_back({"quiet", no_argument, nullptr, kQuiet});
  options.push_back({"help", no_argument, nullptr, kHelp});
  options.push_back({"version", no_argument, nullptr, kVersion});
  options.push_back({"verbose", no_argument, nullptr, kVerbose});
  options.push_back({"plots", required_argument, nullptr, kPlots});
  options.push_back({"report", required_argument, nullptr, kReport});
  options.push_back({nullptr, 0, nullptr, 0});
  return options;
}

// Plain decimal digits only: no sign, no blanks, no other base.
std::optional<uint64_t> parse_unsigned(const char* text, uint64_t largest) {
  if (*text == '\0') return std::nullopt;
  for (const char* c = text; *c != '\0'; ++c)
    if (*c < '0' || *c > '9') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (errno == ERANGE || value > largest) return std::nullopt;
  return value;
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
        const auto seed = parse_unsigned(optarg, std::numeric_limits<uint32_t>::max());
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
        const auto budget = parse_unsigned(optarg, std::numeric_limits<int32_t>::max());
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
      case ':':
        return usage_error("option " + std::string(offending) + " needs a value");
      default:
        if (optopt != 0 && optopt < kSeed)  // a short option, possibly inside a cluster
          return usage_error("unknown option -" + std::string(1, static_cast<char>(optopt)));
        for (const option& known : table)  // a switch given a value (--trace=x)
          if (known.name != nullptr && known.val == optopt)
            return usage_error("option --" + std::string(known.name) + " takes no value");
        return usage_error("unknown or ambiguous option " + std::string(offending));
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
      --n-ini TEXT      initial population size (default 30)
      --max-age TEXT    maximum age (default 10)
      --smax TEXT       maximum survival probability Smax (default 0.95)
      --alpha-s TEXT    AlphaS (default 0.001)
      --beta-s TEXT     BetaS (default 1.5)
      --rmax TEXT       maximum reproduction probability Rmax (default 0.9)
      --alpha-r TEXT    AlphaR (default 0.0001)
      --beta-r TEXT     BetaR (default 3)
      --n-sim TEXT      number of simulations (default 10)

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
