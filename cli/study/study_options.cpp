/*
 * Defines the command line of a study: the table of options, the parser that fills a StudyRequest
 * from it, the help, and two echoes of the arguments for outputs and shards. Handlers here check
 * what one option can decide alone, while parameter and scenario texts are stored unread because
 * they may be lists or ranges. parse_study_command_line() hands the filled request to
 * request_problem() for a last check. Parser, help and echoes build the same option_table(), so
 * they agree on the options' names.
 */
#include "cli/study/study_options.h"

#include <limits>

#include "cli/criterion_options.h"
#include "cli/model_options.h"
#include "cli/shared_options.h"
#include "study_input/parameter_sets.h"
#include "text/input_excerpt.h"

namespace zentrel {

namespace {

using Line = StudyCommandLine;

OptionOutcome take_sample(Line& line, const std::string& value) {
  const std::string prefix = "lhs:";
  // A text shorter than the prefix simply compares unequal, so "lh" is refused without reading
  // past its end. substr runs only after the prefix has matched: "lhs:200" leaves "200" to be read
  // as the number of sets.
  const auto n = value.compare(0, prefix.size(), prefix) == 0
                     ? parse_whole(value.substr(prefix.size()), 0, kMaxSets)
                     : std::nullopt;
  if (!n)
    return OptionOutcome::refuse("--sample needs lhs:N, N " + whole_number_range(0, kMaxSets) +
                                 ", not \"" + shortened_text(value) + "\"");
  // Reached only with a number of at most kMaxSets, as parse_whole gives none outside its range.
  line.options.lhs_sets = static_cast<int64_t>(*n);
  return OptionOutcome::next();
}

// The most shards of a study: far more than the batches a study can sensibly be cut into.
constexpr uint64_t kMostShards = 1'000'000;

// "K/N": shard K of N, 1 <= K <= N.
OptionOutcome take_shard(Line& line, const std::string& value) {
  // The text is cut at the first slash, so "2/3/4" would need "3/4" to be a whole number and is
  // refused. Without a slash there is no count, and hence no index either.
  const std::size_t slash = value.find('/');
  const auto count = slash == std::string::npos
                         ? std::nullopt
                         : parse_whole(value.substr(slash + 1), 1, kMostShards);
  // The count is read first because it is the upper bound of the index: "4/4" passes and "5/4"
  // does not. A single test of index below therefore covers a missing slash, a bad count and a bad
  // index.
  const auto index =
      count ? parse_whole(value.substr(0, slash), 1, *count) : std::optional<uint64_t>();
  if (!index)
    return OptionOutcome::refuse("--shard needs K/N, shard K of N with N " +
                                 whole_number_range(1, kMostShards) + " and K from 1 to N, not \"" +
                                 shortened_text(value) + "\"");
  // K is stored as typed, counted from 1. Both numbers are at most kMostShards, so the casts to
  // int64_t lose nothing.
  line.options.shard = ShardChoice{static_cast<int64_t>(*index), static_cast<int64_t>(*count)};
  return OptionOutcome::next();
}

OptionOutcome take_quasi(Line& line, const std::string& value) {
  // The upper bound is the largest int32_t, so the thresholds keep their values if they are held
  // in that type.
  const auto thresholds = parse_whole_list(value, 1, std::numeric_limits<int32_t>::max());
  if (!thresholds)
    return OptionOutcome::refuse(
        "--quasi needs whole numbers of at least 1, separated by commas and each given once, "
        "not \"" +
        shortened_text(value) + "\"");
  // Replaces the list, default included, and does not add to it: --quasi 10,50 leaves 10 and 50
  // alone.
  line.options.quasi_thresholds.assign(thresholds->begin(), thresholds->end());
  return OptionOutcome::next();
}

using Entry = OptionEntry<Line>;

// A member of the request set to the option's text.
auto path(std::optional<std::string> StudyRequest::*member) {
  // The lambda holds the pointer to member by value, so it stays valid in the table after this
  // function returns. It says which field to set, and the line says in which request, so one
  // helper serves the file and folder options alike.
  return [member](Line& line, const std::string& value) { line.options.*member = value; };
}

// Gathers the options that decide which sets are run and how a sample of them is drawn and ranked.
// Their sections are "parameters", "scenario" and "sensitivity", under which the help looks them
// up.
std::vector<Entry> set_options() {
  std::vector<Entry> entries = parameter_options<Line>(
      [](Line& line, const InputDescription& parameter, const std::string& value) {
        // Stored unread, since "0.8,0.9" or "0.1:0.3:0.1" stands for several values here and
        // cannot be judged as one number. The handler therefore accepts whatever it is given, and
        // an unreadable text comes to light after it.
        line.options.values[*parameter.parameter] = value;
        return OptionOutcome::next();
      },
      [](const InputDescription& parameter) {
        return parameter_help(parameter, "VALUES", "number of runs of every set");
      });
  entries.push_back(lenient_option<Line>());
  // Just the name is kept here; the file is not opened while the line is parsed, and "-" is stored
  // like a name.
  entries.push_back(
      text_option<Line>("design", path(&StudyRequest::design),
                        {"parameters", "FILE",
                         "the sets from a CSV file instead (\"-\" reads standard input): a\n"
                         "header naming parameters (n_ini or n-ini, ...), a set per row; a column\n"
                         "left out takes the option's text"}));
  // As with the parameters, the text is put in its column without being read, because a scenario
  // option may also hold a list or a range. This differs from mvp, which reads each scenario text
  // at once.
  for (Entry& entry : scenario_options<Line>(
           [](Line&line, const InputDescription&parameter, const std::string&value) {
             line.options.scenario[scenario_index(parameter)] = value;
             return OptionOutcome::next();
           }))
    entries.push_back(std::move(entry));
  entries.push_back(switch_option<Line>(
      "projection", [](Line& line) { line.options.projection = true; }, false, 0,
      {"scenario", "",
       "add the columns of the deterministic projection and of the\n"
       "stochastic growth rate (always there when some set has a scenario)"}));
  // Written out as a plain entry because its text has a form of its own, which take_sample()
  // reads; the ready-made helpers cover whole numbers, paths and switches.
  entries.push_back({"sample",
                     0,
                     true,
                     take_sample,
                     {"sensitivity", "lhs:N",
                      "N sets drawn by Latin hypercube sampling: every parameter given as an\n"
                      "interval FROM..TO (\"--smax 0.8..1\") is cut into N equal strata with one\n"
                      "value in each, strata paired at random; whole numbers for the integer\n"
                      "parameters; the others keep their text. The draws come from\n"
                      "std::mt19937_64 seeded with S (--seed), apart from the batches' seeds.\n"
                      "Prints the ranking of the varied parameters by their PRCC with the\n"
                      "extinction probability, the mean minimum abundance and the mean final\n"
                      "size on standard output after the study"}});
  // Stores the file for the ranking and nothing more: typing it does not set lhs_sets, so whether
  // the two options fit together is no matter for this handler.
  entries.push_back(
      text_option<Line>("sensitivity", path(&StudyRequest::sensitivity),
                        {"sensitivity", "FILE",
                         "the ranking as CSV: parameter, measure, prcc, p_value, rank,\n"
                         "tied_share (the share of the sets at the measure's most common value;\n"
                         "above one half, a warning says the ranking rests on tied ranks)"}));
  return entries;
}

std::vector<Entry> run_options() {
  // A fresh request supplies the defaults quoted in the help. The text for --quasi shows element 0
  // of the default thresholds, so that list must hold at least one number, or building the table
  // would read past its end.
  const StudyRequest defaults;
  // The whole-number options check their range before the handler runs, which is what lets
  // --replicates be cast to int32_t: its ceiling of 1,000,000 fits. --baseline goes up to
  // 1,000,000,000 here, whatever the number of sets, which is not known while the line is parsed.
  return {
      study_seed_option<Line>(
          {"study", "S",
           "study seed ({range}; default: the millisecond\n"
           "clock); batch k is seeded with the clock reading of the low 32 bits\n"
           "of SplitMix64(S + k), shown in its row"}),
      whole_number_option<Line>(
          "replicates", 1, 1'000'000,
          [](Line& line, uint64_t k) { line.options.replicates = static_cast<int32_t>(k); },
          {"study", "K",
           "run every set as K batches, each with its own seed and row (default " +
               std::to_string(defaults.replicates) + ")"}),
      whole_number_option<Line>(
          "baseline", 1, 1'000'000'000,
          [](Line& line, uint64_t k) { line.options.baseline = static_cast<int64_t>(k); },
          {"study", "K",
           "compare every other set with set K: the rows gain the differences of\n"
           "the extinction risk, the risk ratio and the differences of final_mean\n"
           "and min_abundance_mean, each with its 95% interval (default: none)"}),
      switch_option<Line>("common-seeds", [](Line& line) { line.options.common_seeds = true; },
                          false, 0,
                          {"study", "",
                           "replicate r of every set takes the seed of the baseline's replicate\n"
                           "r, so the pooled table compares the sets replicate by replicate"}),
      {"quasi",
       0,
       true,
       take_quasi,
       {"study", "N[,N...]",
        "quasi-extinction thresholds (default " + std::to_string(defaults.quasi_thresholds[0]) +
            ")"}},
      jobs_option<Line>(
          {"study", "N", "batches run side by side (default: the CPUs this process may use)"}),
      max_agents_option<Line>(
          {"study", "N",
           "agent budget of every batch (default: half the physical memory shared\n"
           "by the cores)"}),
      switch_option<Line>("resume", [](Line& line) { line.options.resume = true; }, false, 0,
                          {"study", "",
                           "complete an interrupted study: same options and files; the rows\n"
                           "already written are kept"}),
      {"shard",
       0,
       true,
       take_shard,
       {"shards", "K/N",
        "run only the batches K, K + N, K + 2N, ... of the study (K from 1 to\n"
        "N), each with the seed and row it has in the whole study; needs --seed,\n"
        "the same options for every shard, and no output option but --shard-file"}},
      named_path_option<Line>(
          "shard-file", "a file name", path(&StudyRequest::shard_file),
          {"shards", "FILE",
           "the shard's batches, for zentrel-study merge (JSON lines); --resume\n"
           "completes an interrupted shard"}),
  };
}

std::vector<Entry> output_options() {
  // Options built with text_option pass their text to path() as it is, so "-" can mean standard
  // output for a table. Those that need a real file or folder use named_path_option and give it
  // the words for what is expected.
  std::vector<Entry> entries = {
      text_option<Line>("csv", path(&StudyRequest::csv),
                        {"output", "FILE",
                         "the table (default: standard output); - as the FILE of\n"
                         "any one table is standard output"}),
      text_option<Line>("json", path(&StudyRequest::json),
                        {"output", "FILE", "the same table as JSON"}),
      text_option<Line>("curves", path(&StudyRequest::curves),
                        {"output", "FILE",
                         "per batch and year: mean and quantiles of the size, cumulative\n"
                         "probabilities of extinction and quasi-extinction"}),
      text_option<Line>("pooled", path(&StudyRequest::pooled),
                        {"output", "FILE", "per set, the measures over all its replicates' runs"}),
      named_path_option<Line>(
          "plots", "a folder name", path(&StudyRequest::plots),
          {"output", "DIR",
           "draw into DIR (made if missing), as SVG and PNG: the extinction risk\n"
           "by year (risk), the trajectory fan of the set with the middle final\n"
           "risk (fan) and, when one or two parameters vary, the final risk\n"
           "against the first (sweep); a line per set for up to 8 sets, else the\n"
           "sets with the lowest, middle and highest final risk"}),
      named_path_option<Line>(
          "report", "a file name", path(&StudyRequest::report),
          {"output", "FILE", "write a report page (HTML, charts inline) that prints on A4"}),
      named_path_option<Line>(
          "models", "a folder name", path(&StudyRequest::models),
          {"output", "DIR",
           "write the model file of every set into DIR (made if missing):\n"
           "set-1.zentrel.toml, ...; zentrel-batch --model replays a set's row with\n"
           "it (with one replicate its file holds the row's seed, else give --seed)"}),
      switch_option<Line>("quiet", [](Line& line) { line.options.quiet = true; }, false, 0,
                          {"output", "", "no seed line and no progress line on standard error"}),
  };
  for (Entry& entry : help_options<Line>("output")) entries.push_back(std::move(entry));
  // Only the action changes here. The parser returns such a line before the request is checked,
  // and main answers it through answer_without_run() without starting a study.
  entries.push_back(switch_option<Line>("version",
                                        [](Line& line) { line.action = CommandAction::Version; },
                                        true, 0, {"output", "", "print the version and exit"}));
  return entries;
}

// The order of the parts is the order of the options within a section of the help. The parameters
// come first, in the order in which the study combines them.
std::vector<Entry> option_table() {
  std::vector<Entry> table = set_options();
  // The criterion options are given the section "study", so the help lists them after this file's
  // own run options. They would vanish from the help under a section name that study_usage_text()
  // does not ask for.
  for (std::vector<Entry> part : {run_options(), criterion_options<Line>("study"),
                                  model_options<Line>("model"), output_options()})
    table.insert(table.end(), part.begin(), part.end());
  return table;
}

}  // namespace

StudyCommandLine parse_study_command_line(int argc, char** argv) {
  StudyCommandLine result;
  // The table is a temporary that lives for this call; what the handlers took from it is stored in
  // result. A refusal gives up the half-filled line and returns one built from the message alone.
  if (auto refusal = parse_options_with_model(argc, argv, option_table(), result))
    return usage_error<StudyRequest>(std::move(*refusal));
  // Help, version and the like need no valid request, so they return before the check below could
  // refuse them.
  if (result.action != CommandAction::Run) return result;
  // Runs after the whole line is read, since options may come in any order. The need for --seed
  // with --resume is tested later, in run_study_command().
  if (auto problem = request_problem(result.options))
    return usage_error<StudyRequest>(std::move(*problem));
  return result;
}

// Gives the outputs the command as typed, less the options that cannot change a result. The table
// is needed to recognise those options and their values among the words.
std::string study_result_command(int argc, char** argv) {
  return result_command(argc, argv, option_table());
}

// The arguments that describe the study itself, for the header of a shard's file. Shards of one
// study started with the same options get the same list, however they were numbered or run.
std::vector<std::string> shard_study_arguments(int argc, char** argv) {
  const std::vector<OptionSpelling> spellings = spellings_of(option_table());
  // A copy, because the shared list must stay as it is for result_command's kind of echo, which
  // keeps --shard.
  std::vector<std::string> left_out = kResultFreeOptions;
  // These two differ from one shard to the next, so leaving them in would make the shards of one
  // study look like different studies.
  left_out.insert(left_out.end(), {"shard", "shard-file"});
  // One flag per word of argv, at the same index. An option's value is marked along with its name:
  // in "--smax 0.8 --shard 2/3" the last two words are marked and the first two are kept.
  const std::vector<bool> marked = words_of_options(argc, argv, spellings, left_out);
  std::vector<std::string> arguments;
  // Starts at 1 to pass over the program's name. The kept words stay in the order typed, so the
  // same options in another order give another list.
  for (int i = 1; i < argc; ++i)
    if (!marked[static_cast<std::size_t>(i)]) arguments.emplace_back(argv[i]);
  return arguments;
}

std::string study_usage_text() {
  // Built once and used for the seven sections below. Each name passed to options_help has to
  // match the section given in the entries, so renaming one there means renaming it here.
  const std::vector<Entry> table = option_table();
  return R"(Usage: zentrel-study [OPTION]...
  or:  zentrel-study mvp [OPTION]...   (the minimum viable population; see mvp --help)
  or:  zentrel-study merge [OPTION]... SHARD_FILE...   (a study from its shards; merge --help)
Runs a study: one batch of the population model for each parameter set, on the CPUs it may use,
without results files, and writes a table of the measures of a viability analysis, one row per
batch.

Parameters, each a text as typed into the window's box, a list of texts "0.8,0.9", or a range
FROM:TO:STEP computed in decimal ("0.1:0.3:0.1" gives 0.1, 0.2 and 0.3). The study is every
combination, in the order below, the last varying fastest:
)" + options_help(table, "parameters") +
         R"(
Scenario, each a text, a list or a range as above; a year list's alternatives are separated by
';' ("10-30;10-50/5"). Every option at its default leaves the years as they are; the table then
has the scenario's columns only when some set has a scenario or the sets vary one of them:
)" + options_help(table, "scenario") +
         "\nSensitivity (Latin hypercube sampling and partial rank correlation):\n" +
         options_help(table, "sensitivity") + "\nStudy:\n" + options_help(table, "study") +
         "\nShards (a study cut into N processes, on one machine or many, made whole by merge):\n" +
         options_help(table, "shards") +
         "\nModel file (a study varies its lists and ranges on top of it):\n" +
         options_help(table, "model") + "\nOutput:\n" + options_help(table, "output") +
         R"(
Exit status: 0 when every set completed, 1 when an error ended a set or a file could not be
written, 2 for bad input (nothing is run or overwritten), 130 or 143 when interrupted.
)";
}

}  // namespace zentrel
