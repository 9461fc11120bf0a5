#include "cli/study/merge_options.h"

#include "cli/option_table.h"

namespace zentrel {

namespace {

// The output options, as a study has them, then those of the merge itself.
const std::vector<std::pair<std::string, std::optional<std::string> MergeOutputs::*>>
    kOutputOptions{{"csv", &MergeOutputs::csv},
                   {"json", &MergeOutputs::json},
                   {"curves", &MergeOutputs::curves},
                   {"pooled", &MergeOutputs::pooled},
                   {"sensitivity", &MergeOutputs::sensitivity},
                   {"plots", &MergeOutputs::plots},
                   {"report", &MergeOutputs::report}};

std::vector<OptionSpelling> spellings() {
  std::vector<OptionSpelling> all;
  for (const auto& [name, member] : kOutputOptions) all.push_back({name, 0, true});
  all.push_back({"quiet", 0, false});
  all.push_back({"help", 'h', false});
  return all;
}

}  // namespace

MergeCommandLine parse_merge_command_line(int argc, char** argv) {
  MergeCommandLine line;
  const std::vector<OptionSpelling> options = spellings();
  const auto refusal = scan_options_and_operands(
      argc, argv, options,
      [&](std::size_t entry, const std::string& value, int first, int end) {
        const std::string& name = options[entry].name;
        if (name == "help") {
          line.action = MergeAction::Help;
          return OptionOutcome::stop();
        }
        if (name == "quiet") {
          line.quiet = true;
          return OptionOutcome::next();
        }
        if (value.empty()) return OptionOutcome::refuse("--" + name + " needs a file name");
        line.outputs.*kOutputOptions[entry].second = value;
        for (int word = first; word < end; ++word) line.output_words.emplace_back(argv[word]);
        return OptionOutcome::next();
      },
      [&](const std::string& operand) { line.shard_files.push_back(operand); });
  if (refusal) {
    line.action = MergeAction::UsageError;
    line.error = *refusal;
  } else if (line.action == MergeAction::Run && line.shard_files.empty()) {
    line.action = MergeAction::UsageError;
    line.error = "merge needs the shard files (written with --shard K/N --shard-file FILE)";
  }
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
repeated shard and an incomplete shard (complete it with its command and --resume).

Output (as for zentrel-study):
      --csv FILE        the table (default: standard output)
      --json FILE       the same table as JSON
      --curves FILE     per batch and year: the sizes and the cumulative probabilities
      --pooled FILE     per set, the measures over all its replicates' runs
      --sensitivity FILE  the ranking of a --sample study as CSV (the ranked table goes to
                        standard output in any case)
      --plots DIR       draw the study's charts into DIR (made if missing)
      --report FILE     write the study's report page (HTML)
      --quiet           no line on standard error but errors
  -h, --help            print this help and exit

Exit status: 0 when every set completed, 1 when an error ended a set or a file could not be
written, 2 for bad input (nothing is written).
)";
}

}  // namespace zentrel
