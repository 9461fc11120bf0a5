/*
 * Turns the arguments of zentrel-study mvp into checked options and builds the command's help from
 * the same table. option_table() gathers entries whose handlers refuse a bad text on the spot and
 * store a good one in the line. parse_mvp_command_line() then makes the checks that need several
 * options at once, such as the block size against the run limit. The risk and the gene diversity
 * goal are kept as typed; risk() and gene_goal() read them again later and rely on the handlers
 * having accepted the text.
 */
#include "cli/study/mvp_options.h"

#include <limits>
#include <vector>

#include "batch/text_refusal.h"
#include "cli/criterion_options.h"
#include "cli/model_options.h"
#include "cli/shared_options.h"
#include "decimal/decimal_text.h"
#include "study/mvp_candidate.h"
#include "text/input_excerpt.h"

namespace zentrel {

namespace {

using Line = MvpCommandLine;

// The ceiling of both --n-sim and --max-runs. A block has at least one run, so a candidate has at
// most 1,000,000 blocks, and the assertion below keeps their numbers from reaching those of the
// next candidate. Raising the ceiling past that bound stops the build.
constexpr int64_t kMostRuns = 1'000'000;
// A candidate's blocks are numbered below kBlocksPerCandidate, whatever --n-sim.
static_assert(kMostRuns < static_cast<int64_t>(kBlocksPerCandidate));

// mvp searches N_INI, runs blocks of --n-sim runs, and takes one text for every other parameter.
OptionOutcome take_parameter(Line& line, const InputDescription& parameter,
                             const std::string& value) {
  MvpOptions& o = line.options;
  if (parameter.parameter == Parameter::N_INI)
    return OptionOutcome::refuse("--n-ini is what mvp searches; --max-n sets how far");
  // The block size is needed as a number as well as a text. It is read here, and the shared line
  // at the end stores the text too: --n-sim 500 leaves 500 in block_runs and "500" in texts, and
  // the two must stay in step.
  if (parameter.parameter == Parameter::N_SIM) {
    const auto runs = parse_whole(value, 1, kMostRuns);
    if (!runs)
      return OptionOutcome::refuse(
          whole_number_refusal("--n-sim (runs per block)", 1, kMostRuns, value));
    // The upper bound kMostRuns lies well inside int32_t, so the cast loses nothing.
    o.block_runs = static_cast<int32_t>(*runs);
  } else if (value.find_first_of(",:") != std::string::npos ||
             value.find("..") != std::string::npos) {
    // A decimal comma is the likeliest reason for a comma in one number.
    const std::string hint = unreadable_text_hint(*parameter.parameter, value);
    // Commas, colons and ".." write a study's lists, ranges and intervals, so "0.8,0.9",
    // "0.1:0.3:0.1" and "0.8..1" all end here. The hint is added only when it speaks of a decimal
    // comma; other hints are dropped.
    return OptionOutcome::refuse("--" + std::string(parameter.option) +
                                 " takes one text in mvp, not \"" + shortened_text(value) + "\"" +
                                 (hint.starts_with("a decimal comma") ? ": " + hint : ""));
  }
  // The text is stored without being read as a number. That check waits for the end of the line,
  // because --lenient may still follow and would waive it.
  o.texts[*parameter.parameter] = value;
  return OptionOutcome::next();
}

// The number read here serves as a test and is then dropped; the text is what is kept, so help and
// messages can show it as typed. The interval is open, so "0" and "1" are refused.
OptionOutcome take_risk(Line& line, const std::string& value) {
  const auto risk = read_open_probability(value);
  if (!risk)
    return OptionOutcome::refuse("--risk needs a decimal number above 0 and below 1, not \"" +
                                 shortened_text(value) + "\"");
  line.options.risk_text = value;
  // Typing --risk matters even when it repeats the default: beside --gene-diversity it makes the
  // risk a second goal, which risk_goal() learns from this flag. The text alone could not tell the
  // two cases apart.
  line.options.risk_given = true;
  return OptionOutcome::next();
}

OptionOutcome take_gene_goal(Line& line, const std::string& value) {
  if (!read_open_probability(value))
    return OptionOutcome::refuse(
        "--gene-diversity needs a decimal number above 0 and below 1, not \"" +
        shortened_text(value) + "\"");
  // No flag is needed as for the risk: gene_text has no default, so holding a value already means
  // the option was typed. Whether --loci goes with it is checked once the whole line is known.
  line.options.gene_text = value;
  return OptionOutcome::next();
}

// One text per scenario option, read at once: mvp has no sets to name in a later message.
OptionOutcome take_scenario(Line& line, const InputDescription& parameter,
                            const std::string& value) {
  // A throwaway target: reading into it shows whether this one text is good. The options are
  // combined later, when the parser reads the stored texts into one ScenarioSettings.
  ScenarioSettings scratch;
  if (auto problem = read_scenario_text(scratch, parameter, value))
    return OptionOutcome::refuse(std::move(*problem));
  // A file's counts fix N_INI, the number the search varies.
  if (scratch.initial_ages.is_file())
    return OptionOutcome::refuse("--initial-ages " + value +
                                 ": a file fixes N_INI, which the search varies; use uniform or "
                                 "stable");
  line.options.scenario[scenario_index(parameter)] = value;
  return OptionOutcome::next();
}

using Entry = OptionEntry<Line>;

// The parameters but N_INI under one line, --n-sim on its own.
OptionHelp parameter_help(const InputDescription& parameter) {
  if (parameter.parameter == Parameter::N_SIM)
    return {"parameters", "N",
            "runs per block (default " + std::to_string(MvpOptions{}.block_runs) + ")"};
  // The entry at index 1 speaks for the whole group, and the others return an empty help. N_SIM
  // has already returned above, so the joint line would be lost if N_SIM ever stood at that index.
  if (parameter.parameter != kParameters[1].parameter) return {};
  std::string label;
  // The first name gets "--" and later ones ", --", so options a and b would read "--a, --b TEXT".
  // N_INI is left out because take_parameter() refuses it, N_SIM because it has a line of its own.
  for (const InputDescription& other : kParameters)
    if (other.parameter != Parameter::N_INI && other.parameter != Parameter::N_SIM)
      label += (label.empty() ? "--" : ", --") + std::string(other.option);
  return {"parameters", "TEXT", "as in a study (defaults: the window's initial texts)",
          label + " TEXT"};
}

// The bounds handed to whole_number_option are what make the narrowing casts in the handlers hold:
// --max-n stops at the largest int32_t before it is cast to one. Widening a bound means widening
// the field as well.
std::vector<Entry> search_options() {
  // The defaults quoted in the help come from a fresh MvpOptions, so a changed initial value shows
  // up there without a second edit.
  const MvpOptions defaults;
  return {
      {"risk",
       0,
       true,
       take_risk,
       {"search", "P",
        "acceptable extinction risk, above 0 and below 1 (default " + defaults.risk_text + ")"}},
      {"gene-diversity",
       0,
       true,
       take_gene_goal,
       {"search", "G",
        "expected share of gene diversity kept, above 0 and below 1 (needs --loci): the mean over "
        "all runs, an extinct run keeping 0; then the risk is a goal only when --risk is given"}},
      whole_number_option<Line>(
          "max-runs", 1, kMostRuns,
          [](Line& line, uint64_t runs) { line.options.max_runs = static_cast<int64_t>(runs); },
          {"search", "N",
           "most runs of one candidate, {range} (default " + std::to_string(defaults.max_runs) +
               ")"}),
      whole_number_option<Line>(
          "max-n", 1, std::numeric_limits<int32_t>::max(),
          [](Line& line, uint64_t n) { line.options.max_n = static_cast<int32_t>(n); },
          {"search", "N",
           "largest N_INI searched (default " + std::to_string(defaults.max_n) + ")"}),
      study_seed_option<Line>({"search", "S", "seed ({range}; default: the millisecond clock)"}),
      jobs_option<Line>(
          {"search", "N", "blocks run side by side (default: the CPUs this process may use)"}),
      // Known, to be refused in words: a search is one process.
      {"shard", 0, true,
       [](Line&, const std::string&) {
         return OptionOutcome::refuse(
             "--shard is for studies: the search for the minimum viable population runs as one "
             "process, each candidate chosen from the risks of the last (its --jobs run the "
             "blocks side by side)");
       }},
      max_agents_option<Line>({"search", "N",
                               "agent budget of every block (default: half the physical memory "
                               "shared\nby the cores)"}),
  };
}

std::vector<Entry> output_options() {
  std::vector<Entry> entries = {
      switch_option<Line>("json", [](Line& line) { line.options.json = true; }, false, 0,
                          {"output", "", "the result as one JSON object on standard output"}),
      named_path_option<Line>(
          "plots", "a folder name",
          [](Line& line, const std::string& folder) { line.options.plots = folder; },
          {"output", "DIR",
           "draw the risk of every candidate against N_INI, with the accepted risk\n"
           "and the answer, as DIR/mvp.svg and DIR/mvp.png (the folder is made);\n"
           "with --gene-diversity also the share kept, with the goal, as\n"
           "DIR/mvp_kept.svg and DIR/mvp_kept.png"}),
      named_path_option<Line>(
          "report", "a file name",
          [](Line& line, const std::string& file) { line.options.report = file; },
          {"output", "FILE",
           "write a report page (HTML, the chart inline, prints on A4): the model,\n"
           "the parameters, every candidate with its 95% confidence sequence, the\n"
           "answer in words; its folder must exist"}),
      switch_option<Line>("quiet", [](Line& line) { line.options.quiet = true; }, false, 0,
                          {"output", "", "no seed line on standard error"}),
  };
  // Appended last, so that the help entries end the Output section. The vector is a temporary of
  // this loop, so its entries can be moved from.
  for (Entry& entry : help_options<Line>("output")) entries.push_back(std::move(entry));
  return entries;
}

// Parsing, the echoed command and the help all build their table here, so an option added to one
// of the parts is known to the three at once.
std::vector<Entry> option_table() {
  std::vector<Entry> table = parameter_options<Line>(take_parameter, parameter_help);
  table.push_back(lenient_option<Line>());
  // The criterion options are given the section "search" and so are listed with this file's own
  // search options. Elements of a braced list are constant, which is why the parts are copied and
  // not moved.
  for (std::vector<Entry> part :
       {scenario_options<Line>(take_scenario), search_options(), criterion_options<Line>("search"),
        model_options<Line>("model"), output_options()})
    table.insert(table.end(), part.begin(), part.end());
  return table;
}

}  // namespace

MvpCommandLine parse_mvp_command_line(int argc, char** argv) {
  MvpCommandLine result;
  MvpOptions& o = result.options;
  // Must come before parsing, so that a typed --n-sim replaces it. The initial texts are the
  // window's, whose number of runs need not be mvp's block size; without this step texts and
  // block_runs could differ when --n-sim is left out.
  o.texts[Parameter::N_SIM] = std::to_string(o.block_runs);
  // The model's inputs start from the same text, so model and options agree on the runs before
  // anything typed is applied.
  result.model.inputs[input_index(*find_input("n-sim"))] = o.texts[Parameter::N_SIM];
  if (auto refusal = parse_options_with_model(argc, argv, option_table(), result, {"n-ini"}))
    return usage_error<MvpOptions>(std::move(*refusal));
  // An action that runs nothing, such as help, returns before the checks below, so options that do
  // not fit together cannot get in its way.
  if (result.action != CommandAction::Run) return result;
  // With --lenient an unreadable text counts as 0, so there is nothing to refuse here.
  if (!o.lenient) {
    // The check works on a copy. N_INI's text plays no part in the search but would be read with
    // the rest, so the copy gets a readable one and the options stay as they were.
    ParameterTexts searched = o.texts;
    searched[Parameter::N_INI] = "1";  // the search's own candidates, always read
    if (auto refusal = parameter_texts_refusal(searched))
      return usage_error<MvpOptions>(std::move(*refusal));
  }
  // Compared after parsing, since the two options may come in either order or be left at their
  // defaults. Equal values pass: 1000 for both allows a candidate one block. A larger block would
  // overrun the limit with the first one.
  if (o.block_runs > o.max_runs)
    return usage_error<MvpOptions>("--n-sim (runs per block) is above --max-runs");
  // The scenario's texts are read together here for the first time. The checks that follow depend
  // on this order, as loci and years hold the typed values only once the reading has succeeded.
  ScenarioSettings scenario;
  if (auto problem = read_scenario_texts(scenario, o.scenario))
    return usage_error<MvpOptions>(*problem);
  if (auto problem = scenario_refusal(scenario, o.texts)) return usage_error<MvpOptions>(*problem);
  if (o.gene_text && scenario.loci == 0)
    return usage_error<MvpOptions>(
        "--gene-diversity needs --loci L: gene diversity is followed only at neutral loci");
  // The criterion is judged against the number of years, which another option may set, so its own
  // handler could not decide this.
  if (auto problem = criterion_horizon_problem(o.criterion, scenario.years))
    return usage_error<MvpOptions>(*problem);
  return result;
}

// Takes the parser's table, because leaving out an option also means knowing whether the next word
// is its value.
std::string mvp_result_command(int argc, char** argv) {
  return result_command(argc, argv, option_table());
}

// Requires a readable risk_text, as the optional is dereferenced unchecked. take_risk() lets no
// other text in; code that sets the field in another way must test the text first.
double MvpOptions::risk() const {
  return *read_open_probability(risk_text);
}

// Empty means that gene diversity is no goal of this search, which a caller must tell apart from a
// number.
std::optional<double> MvpOptions::gene_goal() const {
  if (!gene_text) return std::nullopt;
  return read_open_probability(*gene_text);
}

std::string mvp_usage_text() {
  // One table serves the five sections below. The names passed to options_help must match the
  // section names in the entries, so a new section needs its own heading and call here.
  const std::vector<Entry> table = option_table();
  return R"(Usage: zentrel-study mvp [OPTION]...
Finds the minimum viable population: the smallest initial population N_INI whose probability of
extinction within the runs' years (100, or --years Y) is at most the acceptable risk.

A candidate N_INI is run in blocks of --n-sim runs until the 95% confidence sequence of its
extinction probability lies wholly below the risk (it meets it) or wholly above (it does not),
or its runs reach --max-runs (undecided, counted as not meeting it). The sequence holds at every
block at once, so a verdict is wrong with probability at most 5% however many blocks it takes.
N_INI doubles from 1 until a candidate meets the risk, then the gap below it is halved down to
the smallest. Since the risk need not fall as N_INI grows, the candidates above the answer at
distances 1, 2, 4, ... and --max-n itself are tested too, and any that fails is reported: the
risk rises again there.

With --gene-diversity G (and --loci L) the goal is gene diversity: a candidate meets it when the
mean over all its runs of the share of gene diversity kept over the years (a run's gene
diversity at the end over its founders' at the start) is at least G, an extinct run counting 0,
as a population that dies keeps nothing. Each share lies in [0, 1], so the mean has a 95%
confidence sequence of Hoeffding's kind (a normal mixture of the bound on a bounded mean) that
also holds at every block at once, and the verdicts are taken as the risk's. The risk is then a
goal only when --risk is given too, and a candidate must meet both: each goal's sequence is then
at 97.5%, so that the verdict on both together is wrong with probability at most 5%.

Every block is a batch of its own: block b of candidate N_INI is seeded with the clock reading
of the low 32 bits of SplitMix64(S + 1048576 N_INI + b), S the seed, and replays with
zentrel-batch --n-ini N_INI --n-sim RUNS --seed SEED, the other texts and the scenario's
options.

Parameters, each one text as typed into the window's box:
)" + options_help(table, "parameters") +
         R"(
Scenario, each one text as for zentrel-batch (every option at its default leaves the years as
they are):
)" + options_help(table, "scenario") +
         "\nSearch:\n" + options_help(table, "search") + "\nModel file:\n" +
         options_help(table, "model") + "\nOutput:\n" + options_help(table, "output") +
         R"(
Exit status: 0 when the search completed (with or without an answer), 1 when an error ended a
block, 2 for bad input (nothing is run).
)";
}

}  // namespace zentrel
