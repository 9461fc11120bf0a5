#include "cli/study/mvp_options.h"

#include <getopt.h>

#include <cstdlib>
#include <limits>
#include <vector>

#include "batch/parameter_options.h"
#include "cli/option_parsing.h"
#include "decimal/decimal_text.h"

namespace zentrel {

namespace {

constexpr int kFirstParameter = 512;
constexpr int64_t kMostRuns = 1'000'000;  // keeps a candidate's blocks below 2^20
enum OptionCode : int {
  kRisk = 256,
  kMaxRuns,
  kMaxN,
  kSeed,
  kJobs,
  kMaxAgents,
  kJson,
  kPlots,
  kQuiet,
  kHelp,
};

std::vector<option> long_options() {
  return options_with_parameters(kFirstParameter,
                                 {
                                     {"risk", required_argument, nullptr, kRisk},
                                     {"max-runs", required_argument, nullptr, kMaxRuns},
                                     {"max-n", required_argument, nullptr, kMaxN},
                                     {"seed", required_argument, nullptr, kSeed},
                                     {"jobs", required_argument, nullptr, kJobs},
                                     {"max-agents", required_argument, nullptr, kMaxAgents},
                                     {"json", no_argument, nullptr, kJson},
                                     {"plots", required_argument, nullptr, kPlots},
                                     {"quiet", no_argument, nullptr, kQuiet},
                                     {"help", no_argument, nullptr, kHelp},
                                 });
}

MvpCommandLine usage_error(std::string message) {
  MvpCommandLine result;
  result.action = MvpAction::UsageError;
  result.error = std::move(message);
  return result;
}

std::string needs(const char* option, uint64_t smallest, uint64_t largest,
                  const std::string& value) {
  return std::string(option) + " needs a whole number from " + std::to_string(smallest) + " to " +
         std::to_string(largest) + ", not \"" + value + "\"";
}

// A plain decimal number strictly between 0 and 1.
std::optional<double> parse_risk(const std::string& text) {
  const std::optional<DecimalNumber> number = read_decimal(text);
  if (!number || number->negative || number->is_zero()) return std::nullopt;
  const double risk = std::strtod(text.c_str(), nullptr);
  if (!(risk > 0.0 && risk < 1.0)) return std::nullopt;
  return risk;
}

}  // namespace

MvpCommandLine parse_mvp_command_line(int argc, char** argv) {
  MvpCommandLine result;
  MvpOptions& o = result.options;
  o.texts[4] = std::to_string(o.block_runs);
  const std::vector<option> table = long_options();
  opterr = 0;
  optind = 0;
  for (;;) {
    const int code = getopt_long(argc, argv, ":h", table.data(), nullptr);
    if (code == -1) break;
    const std::string offending = argv[optind - 1];
    const std::string value = optarg != nullptr ? optarg : "";
    const int parameter = code - kFirstParameter;
    if (parameter >= 0 && parameter < static_cast<int>(kParameterOptions.size())) {
      const ParameterOption& p = kParameterOptions[parameter];
      if (p.text_index == 0)
        return usage_error("--n-ini is what mvp searches; --max-n sets how far");
      if (p.text_index == 4) {
        const auto runs = parse_whole(value, 1, kMostRuns);
        if (!runs) return usage_error(needs("--n-sim (runs per block)", 1, kMostRuns, value));
        o.block_runs = static_cast<int32_t>(*runs);
      } else if (value.find_first_of(",:") != std::string::npos ||
                 value.find("..") != std::string::npos) {
        return usage_error("--" + std::string(p.name) + " takes one text in mvp, not \"" + value +
                           "\"");
      }
      o.texts[p.text_index] = value;
      continue;
    }
    switch (code) {
      case kRisk: {
        const auto risk = parse_risk(value);
        if (!risk)
          return usage_error("--risk needs a decimal number above 0 and below 1, not \"" + value +
                             "\"");
        o.risk = *risk;
        o.risk_text = value;
        break;
      }
      case kMaxRuns: {
        const auto runs = parse_whole(value, 1, kMostRuns);
        if (!runs) return usage_error(needs("--max-runs", 1, kMostRuns, value));
        o.max_runs = static_cast<int64_t>(*runs);
        break;
      }
      case kMaxN: {
        const auto n = parse_whole(value, 1, std::numeric_limits<int32_t>::max());
        if (!n) return usage_error(needs("--max-n", 1, std::numeric_limits<int32_t>::max(), value));
        o.max_n = static_cast<int32_t>(*n);
        break;
      }
      case kSeed: {
        const auto seed = parse_whole(value, 0, std::numeric_limits<uint64_t>::max());
        if (!seed)
          return usage_error(needs("--seed", 0, std::numeric_limits<uint64_t>::max(), value));
        o.seed = *seed;
        break;
      }
      case kJobs: {
        const auto jobs = parse_whole(value, 1, 1024);
        if (!jobs) return usage_error(needs("--jobs", 1, 1024, value));
        o.jobs = static_cast<int>(*jobs);
        break;
      }
      case kMaxAgents: {
        const auto budget = parse_whole(value, 0, std::numeric_limits<int32_t>::max());
        if (!budget)
          return usage_error(needs("--max-agents", 0, std::numeric_limits<int32_t>::max(), value));
        o.max_agents = static_cast<int64_t>(*budget);
        break;
      }
      case kJson:
        o.json = true;
        break;
      case kPlots:
        if (value.empty()) return usage_error("--plots needs a folder");
        o.plots = value;
        break;
      case kQuiet:
        o.quiet = true;
        break;
      case 'h':
      case kHelp:
        result.action = MvpAction::Help;
        return result;
      default:
        return usage_error(refused_option_message(code, table, offending, kRisk));
    }
  }
  if (optind < argc)
    return usage_error("unexpected argument \"" + std::string(argv[optind]) + "\"");
  if (o.block_runs > o.max_runs) return usage_error("--n-sim (runs per block) is above --max-runs");
  return result;
}

std::string mvp_usage_text() {
  return R"(Usage: zentrel-study mvp [OPTION]...
Finds the minimum viable population: the smallest initial population N_INI whose probability of
extinction within the 100 years is at most the acceptable risk.

A candidate N_INI is run in blocks of --n-sim runs until the Wilson 95% interval of its
extinction estimate lies wholly below the risk (it meets it) or wholly above (it does not), or
its runs reach --max-runs (undecided, counted as not meeting it). N_INI doubles from 1 until a
candidate meets the risk, then the gap below it is halved down to the smallest. Since the risk
need not fall as N_INI grows, the candidates above the answer at distances 1, 2, 4, ... and
--max-n itself are tested too, and any that fails is reported: the risk rises again there.

Every block is a batch of its own: block b of candidate N_INI is seeded with the clock reading
of the low 32 bits of SplitMix64(S + 1048576 N_INI + b), S the seed, and replays with
zentrel-batch --n-ini N_INI --n-sim RUNS --seed SEED and the other texts.

Parameters, each one text as typed into the window's box:
      --max-age, --smax, --alpha-s, --beta-s, --rmax, --alpha-r, --beta-r TEXT
                        as in a study (defaults: the window's initial texts)
      --n-sim N         runs per block (default 100)

Search:
      --risk P          acceptable extinction risk, above 0 and below 1 (default 0.05)
      --max-runs N      most runs of one candidate, 1 to 1000000 (default 100000)
      --max-n N         largest N_INI searched (default 10000)
      --seed S          seed (0 to 18446744073709551615; default: the millisecond clock)
      --jobs N          blocks run side by side (default: every core)
      --max-agents N    agent budget of every block (default: half the physical memory shared
                        by the cores)

Output:
      --json            the result as one JSON object on standard output
      --plots DIR       draw the risk of every candidate against N_INI, with the accepted risk
                        and the answer, as DIR/mvp.svg and DIR/mvp.png (the folder is made)
      --quiet           no seed line on standard error
  -h, --help            print this help and exit

Exit status: 0 when the search completed (with or without an answer), 1 when an error ended a
block, 2 for bad input (nothing is run).
)";
}

}  // namespace zentrel
