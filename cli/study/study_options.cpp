#include "cli/study/study_options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "base/study_input_error.h"
#include "batch/parameter_options.h"
#include "cli/option_parsing.h"
#include "study_input/parameter_sets.h"
#include "study_input/parameter_values.h"

namespace zentrel {

namespace {

constexpr int kFirstParameter = 512;
enum OptionCode : int {
  kDesign = 256,
  kSample,
  kSensitivity,
  kSeed,
  kReplicates,
  kQuasi,
  kCsv,
  kJson,
  kCurves,
  kPooled,
  kPlots,
  kReport,
  kJobs,
  kMaxAgents,
  kResume,
  kQuiet,
  kHelp,
  kVersion,
};

std::vector<option> long_options() {
  return options_with_parameters(kFirstParameter,
                                 {
                                     {"design", required_argument, nullptr, kDesign},
                                     {"sample", required_argument, nullptr, kSample},
                                     {"sensitivity", required_argument, nullptr, kSensitivity},
                                     {"seed", required_argument, nullptr, kSeed},
                                     {"replicates", required_argument, nullptr, kReplicates},
                                     {"quasi", required_argument, nullptr, kQuasi},
                                     {"csv", required_argument, nullptr, kCsv},
                                     {"json", required_argument, nullptr, kJson},
                                     {"curves", required_argument, nullptr, kCurves},
                                     {"pooled", required_argument, nullptr, kPooled},
                                     {"plots", required_argument, nullptr, kPlots},
                                     {"report", required_argument, nullptr, kReport},
                                     {"jobs", required_argument, nullptr, kJobs},
                                     {"max-agents", required_argument, nullptr, kMaxAgents},
                                     {"resume", no_argument, nullptr, kResume},
                                     {"quiet", no_argument, nullptr, kQuiet},
                                     {"help", no_argument, nullptr, kHelp},
                                     {"version", no_argument, nullptr, kVersion},
                                 });
}

StudyCommandLine usage_error(std::string message) {
  StudyCommandLine result;
  result.action = StudyAction::UsageError;
  result.error = std::move(message);
  return result;
}

// "10" or "5,10,20": thresholds of at least 1, each once.
std::optional<std::vector<int32_t>> parse_thresholds(const std::string& text) {
  std::vector<int32_t> thresholds;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const auto value =
        parse_whole(text.substr(start, comma - start), 1, std::numeric_limits<int32_t>::max());
    if (!value) return std::nullopt;
    for (const int32_t earlier : thresholds)
      if (earlier == static_cast<int32_t>(*value)) return std::nullopt;
    thresholds.push_back(static_cast<int32_t>(*value));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return thresholds;
}

}  // namespace

StudyCommandLine parse_study_command_line(int argc, char** argv) {
  StudyCommandLine result;
  StudyOptions& o = result.options;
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
      o.values[kParameterOptions[parameter].text_index] = value;
      continue;
    }
    switch (code) {
      case kDesign:
        o.design = value;
        break;
      case kSample: {
        const std::string prefix = "lhs:";
        const auto n = value.compare(0, prefix.size(), prefix) == 0
                           ? parse_whole(value.substr(prefix.size()), 0, kMaxSets)
                           : std::nullopt;
        if (!n)
          return usage_error("--sample needs lhs:N, N " + whole_number_range(0, kMaxSets) +
                             ", not \"" + value + "\"");
        o.lhs_sets = static_cast<int64_t>(*n);
        break;
      }
      case kSensitivity:
        o.sensitivity = value;
        break;
      case kSeed: {
        const auto seed = parse_whole(value, 0, std::numeric_limits<uint64_t>::max());
        if (!seed)
          return usage_error("--seed needs " +
                             whole_number_range(0, std::numeric_limits<uint64_t>::max()) +
                             ", not \"" + value + "\"");
        o.seed = *seed;
        break;
      }
      case kReplicates: {
        const auto k = parse_whole(value, 1, 1'000'000);
        if (!k)
          return usage_error("--replicates needs " + whole_number_range(1, 1'000'000) + ", not \"" +
                             value + "\"");
        o.replicates = static_cast<int32_t>(*k);
        break;
      }
      case kQuasi: {
        const auto thresholds = parse_thresholds(value);
        if (!thresholds)
          return usage_error(
              "--quasi needs whole numbers of at least 1, separated by commas "
              "and each given once, not \"" +
              value + "\"");
        o.quasi_thresholds = *thresholds;
        break;
      }
      case kCsv:
        o.csv = value;
        break;
      case kJson:
        o.json = value;
        break;
      case kCurves:
        o.curves = value;
        break;
      case kPooled:
        o.pooled = value;
        break;
      case kPlots:
        if (value.empty()) return usage_error("--plots needs a folder name");
        o.plots = value;
        break;
      case kReport:
        if (value.empty()) return usage_error("--report needs a file name");
        o.report = value;
        break;
      case kJobs: {
        const auto jobs = parse_whole(value, 1, 1024);
        if (!jobs)
          return usage_error("--jobs needs " + whole_number_range(1, 1024) + ", not \"" + value +
                             "\"");
        o.jobs = static_cast<int>(*jobs);
        break;
      }
      case kMaxAgents: {
        const auto budget = parse_whole(value, 0, std::numeric_limits<int32_t>::max());
        if (!budget)
          return usage_error("--max-agents needs " +
                             whole_number_range(0, std::numeric_limits<int32_t>::max()) +
                             ", not \"" + value + "\"");
        o.max_agents = static_cast<int64_t>(*budget);
        break;
      }
      case kResume:
        o.resume = true;
        break;
      case kQuiet:
        o.quiet = true;
        break;
      case 'h':
      case kHelp:
        result.action = StudyAction::Help;
        return result;
      case kVersion:
        result.action = StudyAction::Version;
        return result;
      default:
        return usage_error(refused_option_message(code, table, offending, kDesign));
    }
  }
  if (optind < argc)
    return usage_error("unexpected argument \"" + std::string(argv[optind]) + "\"");
  if (o.resume && !o.csv) return usage_error("--resume needs the table in a file (--csv FILE)");
  if (o.sensitivity && !o.lhs_sets) return usage_error("--sensitivity needs --sample lhs:N");
  if (o.lhs_sets && o.design) return usage_error("--sample and --design cannot be combined");
  if (o.lhs_sets && o.resume)
    return usage_error("--resume cannot complete a --sample study: its ranking needs every set");
  // The charts and the report need every batch of the study, not only those still to run.
  if (o.resume && (o.plots || o.report))
    return usage_error("--plots and --report cannot be combined with --resume");
  return result;
}

std::string study_usage_text() {
  return R"(Usage: zentrel-study [OPTION]...
  or:  zentrel-study mvp [OPTION]...   (the minimum viable population; see mvp --help)
Runs a study: one batch of the population model for each parameter set, on every core, without
results files, and writes a table of the measures of a viability analysis, a row per batch.

Parameters, each a text as typed into the window's box, a list of texts "0.8,0.9", or a range
FROM:TO:STEP computed in decimal ("0.1:0.3:0.1" gives 0.1, 0.2 and 0.3). The study is every
combination, in the order below, the last varying fastest:
)" + parameter_option_help("VALUES", "number of runs of every set") +
         R"(      --design FILE     the sets from a CSV file instead: a header naming parameters (n_ini
                        or n-ini, ...), a set per row; a column left out takes the option's text

Sensitivity (Latin hypercube sampling and partial rank correlation):
      --sample lhs:N    N sets drawn by Latin hypercube sampling: every parameter given as an
                        interval FROM..TO ("--smax 0.8..1") is cut into N equal strata with one
                        value in each, strata paired at random; whole numbers for the integer
                        parameters; the others keep their text. The draws come from
                        std::mt19937_64 seeded with S (--seed), apart from the batches' seeds.
                        Prints the ranking of the varied parameters by their PRCC with the
                        extinction probability, the mean minimum abundance and the mean final
                        size on standard output after the study
      --sensitivity FILE  the ranking as CSV: parameter, measure, prcc, p_value, rank

Study:
      --seed S          study seed (0 to 18446744073709551615; default: the millisecond
                        clock); batch k is seeded with the clock reading of the low 32 bits
                        of SplitMix64(S + k), shown in its row
      --replicates K    run every set as K batches, each with its own seed and row (default 1)
      --quasi N[,N...]  quasi-extinction thresholds (default 10)
      --jobs N          batches run side by side (default: every core)
      --max-agents N    agent budget of every batch (default: half the physical memory shared
                        by the cores)
      --resume          complete an interrupted study: same options and files; the rows
                        already written are kept

Output:
      --csv FILE        the table (default: standard output)
      --json FILE       the same table as JSON
      --curves FILE     per batch and year: mean and quantiles of the size, cumulative
                        probabilities of extinction and quasi-extinction
      --pooled FILE     per set, the measures over all its replicates' runs
      --plots DIR       draw into DIR (made if missing), as SVG and PNG: the extinction risk
                        by year (risk), the trajectory fan of the set with the middle final
                        risk (fan) and, when one or two parameters vary, the final risk
                        against the first (sweep); a line per set for up to 8 sets, else the
                        sets with the lowest, middle and highest final risk
      --report FILE     write a report page (HTML, charts inline) that prints on A4
      --quiet           no seed line and no progress line on standard error
  -h, --help            print this help and exit
      --version         print the version and exit

Exit status: 0 when every set completed, 1 when an error ended a set or a file could not be
written, 2 for bad input (nothing is run or overwritten), 130 or 143 when interrupted.
)";
}

}  // namespace zentrel
