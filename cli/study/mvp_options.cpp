/*
 * Turns the arguments of mvp into MvpOptions, or into a usage error with its message. One option
 * table, joined from the parameters, the scenario's options and mvp's own, serves both the parsing
 * and the echo of the command, so the two agree on which words are values. Each entry checks its
 * own text as it is read. Checks that join several options wait until all are read, because
 * options may come in any order.
 */
#include "cli/study/mvp_options.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include "cli/option_table.h"
#include "cli/scenario_options.h"
#include "decimal/decimal_text.h"
#include "text/input_excerpt.h"

namespace zentrel {

namespace {

using Line = MvpCommandLine;

// In the seed formula of the help text, candidates lie 1048576 apart. Even with --n-sim 1 a
// candidate has at most 1000000 blocks, so its numbers end before those of the next N_INI begin. A
// limit above 1048576 would let two candidates share block seeds.
constexpr int64_t kMostRuns = 1'000'000;  // keeps a candidate's blocks below 2^20

// A plain decimal number strictly between 0 and 1.
std::optional<double> parse_risk(const std::string& text) {
  // The form is settled before strtod, which by itself would also take hexadecimal, "inf" or a
  // number followed by other text.
  const std::optional<DecimalNumber> number = read_decimal(text);
  if (!number || number->negative || number->is_zero()) return std::nullopt;
  const double risk = std::strtod(text.c_str(), nullptr);
  // The value is tested again after rounding: 0.99999999999999999999 is below 1 as text but
  // becomes 1.0 as a double and is refused, and a tiny number may become 0. Written as a negation,
  // the test would refuse NaN too.
  if (!(risk > 0.0 && risk < 1.0)) return std::nullopt;
  return risk;
}

// mvp searches N_INI, runs blocks of --n-sim runs, and takes one text for every other parameter.
OptionOutcome take_parameter(Line& line, const ParameterDescription& parameter,
                             const std::string& value) {
  MvpOptions& o = line.options;
  if (parameter.parameter == Parameter::N_INI)
    return OptionOutcome::refuse("--n-ini is what mvp searches; --max-n sets how far");
  if (parameter.parameter == Parameter::N_SIM) {
    const auto runs = parse_whole(value, 1, kMostRuns);
    if (!runs)
      return OptionOutcome::refuse(
          whole_number_refusal("--n-sim (runs per block)", 1, kMostRuns, value));
    // The cast loses nothing, since parse_whole has held the value to 1000000 at most.
    o.block_runs = static_cast<int32_t>(*runs);
  } else if (value.find_first_of(",:") != std::string::npos ||
             value.find("..") != std::string::npos) {
    // A comma, a colon or two dots in a row mark a text as more than one value. This refuses
    // "0.1,0.2" and "1..5" but also a decimal comma as in "0,5"; the single dot of "0.5" passes.
    return OptionOutcome::refuse("--" + std::string(parameter.option) +
                                 " takes one text in mvp, not \"" + shortened_text(value) + "\"");
  }
  // The text of --n-sim is stored here as well as its number, so the texts and block_runs name the
  // same block size.
  o.texts[parameter.parameter] = value;
  return OptionOutcome::next();
}

OptionOutcome take_risk(Line& line, const std::string& value) {
  const auto risk = parse_risk(value);
  if (!risk)
    return OptionOutcome::refuse("--risk needs a decimal number above 0 and below 1, not \"" +
                                 shortened_text(value) + "\"");
  // The number is what the search compares with, and the text is what messages and the page show,
  // so "0.050" is shown as typed. The two must be set together.
  line.options.risk = *risk;
  line.options.risk_text = value;
  return OptionOutcome::next();
}

// One text per scenario option, read at once: mvp has no sets to name in a later message.
OptionOutcome take_scenario(Line& line, const ScenarioParameterDescription& parameter,
                            const std::string& value) {
  // Read into a scratch object just to learn whether the text is good. The text itself is stored,
  // and the settings are read from all the texts together later.
  ScenarioSettings scratch;
  if (auto problem = read_scenario_text(scratch, parameter, value))
    return OptionOutcome::refuse(std::move(*problem));
  line.options.scenario[scenario_index(parameter.parameter)] = value;
  return OptionOutcome::next();
}

// Builds a new table at each call. The callbacks do not hold the command line but receive it as an
// argument, so one table works for parsing and for the echo alike.
std::vector<OptionEntry<Line>> option_table() {
  std::vector<OptionEntry<Line>> table = parameter_options<Line>(take_parameter);
  const std::vector<OptionEntry<Line>> scenario = scenario_options<Line>(take_scenario);
  table.insert(table.end(), scenario.begin(), scenario.end());
  // The bounds given with each whole number are what make the narrowing casts lossless: --max-n
  // stops at the largest int32_t, the type it is stored in.
  const std::vector<OptionEntry<Line>> rest = {
      {"risk", 0, true, take_risk},
      whole_number_option<Line>(
          "max-runs", 1, kMostRuns,
          [](Line& line, uint64_t runs) { line.options.max_runs = static_cast<int64_t>(runs); }),
      whole_number_option<Line>(
          "max-n", 1, std::numeric_limits<int32_t>::max(),
          [](Line& line, uint64_t n) { line.options.max_n = static_cast<int32_t>(n); }),
      study_seed_option<Line>(),
      jobs_option<Line>(),
      // Known, to be refused in words: a search is one process.
      {"shard", 0, true,
       [](Line&, const std::string&) {
         // The entry takes a value, so the K/N after --shard belongs to it and the user gets this
         // explanation instead of a complaint about an unknown option.
         return OptionOutcome::refuse(
             "--shard is for studies: the search for the minimum viable population runs as one "
             "process, each candidate chosen from the risks of the last (its --jobs run the "
             "blocks side by side)");
       }},
      max_agents_option<Line>(),
      switch_option<Line>("json", [](Line& line) { line.options.json = true; }),
      named_path_option<Line>(
          "plots", "a folder name",
          [](Line& line, const std::string& folder) { line.options.plots = folder; }),
      named_path_option<Line>(
          "report", "a file name",
          [](Line& line, const std::string& file) { line.options.report = file; }),
      switch_option<Line>("quiet", [](Line& line) { line.options.quiet = true; }),
      switch_option<Line>(
          "help", [](Line& line) { line.action = MvpAction::Help; }, true, 'h'),
      // --h meant --help before the scenario's --harvest-... options made it ambiguous.
      switch_option<Line>(
          "h", [](Line& line) { line.action = MvpAction::Help; }, true),
  };
  table.insert(table.end(), rest.begin(), rest.end());
  return table;
}

// Starts from a fresh result, so options read before the refusal do not travel with the error.
MvpCommandLine usage_error(std::string message) {
  MvpCommandLine result;
  result.action = MvpAction::UsageError;
  result.error = std::move(message);
  return result;
}

}  // namespace

MvpCommandLine parse_mvp_command_line(int argc, char** argv) {
  MvpCommandLine result;
  // A reference into the result that the table's callbacks fill, so the checks after parsing see
  // the values typed.
  MvpOptions& o = result.options;
  // Set before parsing, so that without --n-sim the text is the default block size of 100, and a
  // typed --n-sim replaces it. Otherwise the text could differ from the runs a block really has.
  o.texts[Parameter::N_SIM] = std::to_string(o.block_runs);
  if (auto refusal = parse_options(argc, argv, option_table(), result))
    return usage_error(std::move(*refusal));
  // A request for help leaves before the joint checks, so --n-sim 500 --max-runs 100 --help prints
  // the help and not an error.
  if (result.action != MvpAction::Run) return result;
  // One block must fit in the run limit: 500 runs per block with at most 100 runs is refused,
  // while equal numbers allow exactly one block.
  if (o.block_runs > o.max_runs) return usage_error("--n-sim (runs per block) is above --max-runs");
  ScenarioSettings scenario;
  // Each typed text was already checked alone; this reads the whole scenario, defaults included,
  // for the check that follows.
  if (auto problem = read_scenario_texts(scenario, o.scenario)) return usage_error(*problem);
  // Comes last because it weighs the scenario against the parameter texts, such as a standard
  // deviation against its mean, and both must be final.
  if (auto problem = scenario_refusal(scenario, o.texts)) return usage_error(*problem);
  return result;
}

std::string mvp_result_command(int argc, char** argv) {
  // The parser's own table tells which words belong to an option, so that leaving out --jobs can
  // take its value along.
  return result_command(argc, argv, option_table());
}

std::string mvp_usage_text() {
  // The scenario's lines are generated from its table and follow it by themselves. The other lines
  // are written by hand: the defaults 100, 0.05, 100000 and 10000 repeat those of MvpOptions, and
  // the limit 1000000 repeats kMostRuns, so a change to either must be made here as well.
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
zentrel-batch --n-ini N_INI --n-sim RUNS --seed SEED, the other texts and the scenario's
options.

Parameters, each one text as typed into the window's box:
      --max-age, --smax, --alpha-s, --beta-s, --rmax, --alpha-r, --beta-r TEXT
                        as in a study (defaults: the window's initial texts)
      --n-sim N         runs per block (default 100)

Scenario, each one text as for zentrel-batch (every option at its default leaves the years as
they are):
)" + scenario_option_help() +
         R"(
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
      --report FILE     write a report page (HTML, the chart inline, prints on A4): the model,
                        the parameters, every candidate with its Wilson 95% interval, the
                        answer in words; its folder must exist
      --quiet           no seed line on standard error
  -h, --help            print this help and exit

Exit status: 0 when the search completed (with or without an answer), 1 when an error ended a
block, 2 for bad input (nothing is run).
)";
}

}  // namespace zentrel
