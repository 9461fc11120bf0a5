/*
 * Reads the merge's command line from one table of option entries and builds the help from the
 * same table, so parser and help stay in step. The scan calls back for each option with its index
 * in the table, its value and the argv words it took up, and for each operand, which is kept as a
 * shard file. An output option that takes a value is stored twice: its value in outputs, and its
 * words as typed in output_words.
 */
#include "cli/study/merge_options.h"

namespace zentrel {

namespace {

using Line = MergeCommandLine;
using Entry = OptionEntry<Line>;

// --NAME FILE, a study's output option: the file `member` names.
Entry output_option(const std::string& name, std::optional<std::string> MergeOutputs::*member,
                    const std::string& value, const std::string& meaning) {
  // The captured member pointer picks the field to set, so one lambda serves every output option.
  // A repeated option overwrites it: --csv a.csv --csv b.csv leaves b.csv, though output_words
  // keeps both.
  return named_path_option<Line>(
      name, "a file name",
      [member](Line& line, const std::string& file) { line.options.outputs.*member = file; },
      {"output", value, meaning});
}

// The output options, as a study has them, then those of the merge itself.
std::vector<Entry> option_table() {
  std::vector<Entry> table = {
      output_option("csv", &MergeOutputs::csv, "FILE",
                    "the table (default: standard output); - as the FILE of\n"
                    "any one table is standard output"),
      output_option("json", &MergeOutputs::json, "FILE", "the same table as JSON"),
      output_option("curves", &MergeOutputs::curves, "FILE",
                    "per batch and year: the sizes and the cumulative probabilities"),
      output_option("pooled", &MergeOutputs::pooled, "FILE",
                    "per set, the measures over all its replicates' runs"),
      output_option("sensitivity", &MergeOutputs::sensitivity, "FILE",
                    "the ranking of a --sample study as CSV (the ranked table goes to\n"
                    "standard output in any case)"),
      output_option("plots", &MergeOutputs::plots, "DIR",
                    "draw the study's charts into DIR (made if missing)"),
      output_option("report", &MergeOutputs::report, "FILE",
                    "write the study's report page (HTML)"),
      switch_option<Line>("quiet", [](Line& line) { line.options.quiet = true; }, false, 0,
                          {"output", "", "no line on standard error but errors"}),
  };
  // Help goes in the section "output" because that is the only section merge_usage_text prints.
  for (Entry& entry : help_options<Line>("output")) table.push_back(std::move(entry));
  return table;
}

}  // namespace

MergeCommandLine parse_merge_command_line(int argc, char** argv) {
  MergeCommandLine line;
  // Kept for the whole scan, since the callback looks up each entry by its index in this same
  // table.
  const std::vector<Entry> table = option_table();
  const auto refusal = scan_options_and_operands(
      argc, argv, spellings_of(table),
      [&](std::size_t entry, const std::string& value, int first, int end) {
        // The words run from first up to but not including end: "--csv t.csv" adds two words,
        // "--csv=t.csv" one. They are echoed only once apply has accepted the value, and --quiet
        // takes none, so it stays out of the echo.
        const OptionOutcome outcome = table[entry].apply(line, value);
        // Only the output options take a value; they follow the study's in the echoed command.
        if (outcome.kind == OptionOutcome::Kind::Next && table[entry].takes_value)
          for (int word = first; word < end; ++word)
            line.options.output_words.emplace_back(argv[word]);
        return outcome;
      },
      [&](const std::string& operand) { line.options.shard_files.push_back(operand); });
  // The error line is built afresh, so options read before the refusal are dropped.
  if (refusal) return usage_error<MergeRequest>(std::move(*refusal));
  // Tested only for a run, so that --help works without shard files.
  if (line.action == CommandAction::Run && line.options.shard_files.empty())
    return usage_error<MergeRequest>(
        "merge needs the shard files (written with --shard K/N --shard-file FILE)");
  return line;
}

std::string merge_usage_text() {
  return R"(Usage: zentrel-study merge [OPTION]... SHARD_FILE...
Makes the files of a study from the files of its shards, in any order: the same bytes as the
study run on one machine with the study's options, then these output options in this order.

A study is cut into N shards with --shard K/N --shard-file FILE (K from 1 to N) and the same
--seed and options for every shard: shard K runs the batches K, K + N, K + 2N, ... in study
order, each with the seed and row it has in the whole study, and writes them to its file.
The merge refuses shards of different studies (options, seed or version), a missing or
repeated shard and an incomplete shard (complete it with its command and --resume). Every
shard file is read once, line by line ("-" reads standard input; a pipe or FIFO will do), and
every batch line is checked against the study its header holds before any output is opened.

Output (as for zentrel-study):
)" + options_help(option_table(), "output") +
         R"(
Exit status: 0 when every set completed, 1 when an error ended a set or a file could not be
written, 2 for bad input (nothing is written), 130 or 143 when interrupted (the partial files
are removed: run the merge again).
)";
}

}  // namespace zentrel
