// zentrel-study merge: the files of a study made from the files of its shards.

#include "cli/study/merge_command.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/study_input_error.h"
#include "cli/command_runner.h"
#include "cli/study/merge_options.h"
#include "cli/study/study_options.h"
#include "cli/study/study_outputs.h"
#include "study/study_design.h"
#include "study_output/shard_set.h"
#include "text/count_text.h"

namespace zentrel {

namespace {

// A command line as getopt wants it: words that stay put while the vector lives.
class Words {
 public:
  // The pointers aim into the buffers of words_, so they are taken after the move into the member.
  // Copying a Words would leave the copy's pointers aimed at the original.
  explicit Words(std::vector<std::string> words) : words_(std::move(words)) {
    for (std::string& word : words_) pointers_.push_back(word.data());
    // The closing null stands where main's argv has one, at argv[argc], and argc() does not count
    // it.
    pointers_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(words_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

// The study's command line: its options from the shards, then the merge's output options.
std::vector<std::string> study_words(const ShardHeader& header,
                                     const std::vector<std::string>& output_words) {
  // The first word fills the place of the program's name, which an option parser passes over.
  std::vector<std::string> words{"zentrel-study"};
  words.insert(words.end(), header.arguments.begin(), header.arguments.end());
  words.insert(words.end(), output_words.begin(), output_words.end());
  return words;
}

}  // namespace

// Works in two stages. Reading the shards, rebuilding the study's command line and checking the
// plan come first, and bad input there ends with kExitUsage. Only then are the outputs opened and
// the batches replayed, where an error ends with kExitFailed.
int run_merge_command(int argc, char** argv) {
  const MergeCommandLine command = parse_merge_command_line(argc, argv);
  switch (command.action) {
    case MergeAction::Help:
      std::fputs(merge_usage_text().c_str(), stdout);
      return kExitCompleted;
    case MergeAction::UsageError:
      return report_usage_error("zentrel-study merge", command.error);
    case MergeAction::Run:
      break;
  }

  std::optional<ShardSet> shards;
  StudyRequest options;
  std::string typed;
  StudyDesign design;
  std::optional<StudyOutputs> outputs;
  try {
    shards.emplace(command.shard_files, ZENTREL_VERSION);
    const std::vector<std::string> words = study_words(shards->header(), command.output_words);
    Words line(words);
    const StudyCommandLine study = parse_study_command_line(line.argc(), line.argv());
    // The rebuilt line must ask for a run. An action other than Run with an empty error is a
    // request for help, so the message says that in its place.
    if (study.action != StudyAction::Run)
      throw StudyInputError(
          "the shards' options with these give no study: " +
          (study.error.empty() ? std::string("a request for help") : study.error));
    options = study.options;
    // A second set of words, because getopt may reorder the pointers it is given and the echo
    // should keep the typed order.
    Words echo(words);
    typed = study_result_command(echo.argc(), echo.argv());
    // The seed is the one in the shards' header, so the design does not depend on the options
    // holding one.
    design = make_study_design(options, shards->header().seed);
    // Checked before the outputs are made, so shards that do not fit the plan are refused first.
    shards->check_plan(design.plan);
    outputs.emplace(options, design, typed, batch_agent_budget(options.max_agents),
                    shards->input_files());
  } catch (const StudyInputError& error) {
    std::fprintf(stderr, "zentrel-study merge: %s.\n", error.what());
    return kExitUsage;
  }
  if (!command.quiet) {
    const std::string line =
        "zentrel-study merge: seed " + std::to_string(shards->header().seed) + ", " +
        counted(static_cast<int64_t>(design.plan.sets.size()), "set", "sets") + " of " +
        counted(design.plan.replicates, "batch", "batches") + ", from " +
        counted(shards->header().shard.count, "shard", "shards") + "\n";
    std::fputs(line.c_str(), stderr);
  }
  try {
    outputs->open();
    shards->replay(design.plan, outputs->year_curves(), outputs->keep_sizes(), *outputs);
    outputs->finish();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zentrel-study merge: %s.\n", error.what());
    return kExitFailed;
  }
  // A failed set does not cut the merge short: the outputs are finished above and the exit status
  // tells of it.
  return outputs->any_set_failed() ? kExitFailed : kExitCompleted;
}

}  // namespace zentrel
