// zentrel-study merge: the files of a study made from the files of its shards.

#include "cli/study/merge_command.h"

#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/study_input_error.h"
#include "batch/command_text.h"
#include "cli/command_runner.h"
#include "cli/study/merge_options.h"
#include "cli/study/study_outputs.h"
#include "study/agent_budget.h"
#include "study/study_description.h"
#include "study_output/shard_set.h"
#include "study_output/study_start_line.h"
#include "system/interrupt_signals.h"
#include "text/count_text.h"

namespace zentrel {

namespace {

// The study's request, as its outputs read it: the study from the shards, the files from the
// merge's command line.
StudyRequest merged_request(const StudyDescription& study, const MergeOutputs& files) {
  StudyRequest options = described_request(study);
  options.csv = files.csv;
  options.json = files.json;
  options.curves = files.curves;
  options.pooled = files.pooled;
  options.sensitivity = files.sensitivity;
  options.plots = files.plots;
  options.report = files.report;
  if (options.sensitivity && !study.design.lhs)
    throw StudyInputError(
        "--sensitivity needs a study of --sample lhs:N, and the shards' has no "
        "ranking");
  return options;
}

// The message and status of a merge a signal ended: nothing of it is kept that a later merge
// would refuse, and the shards are as they were.
int interrupted_status() {
  const int signal_number = interrupt_signal();
  std::fprintf(stderr,
               "zentrel-study merge: interrupted by %s; no partial file is kept. Run the merge "
               "again to make the study's files.\n",
               interrupt_signal_name(signal_number));
  return kExitBySignalBase + (signal_number != 0 ? signal_number : SIGINT);
}

}  // namespace

int run_merge_command(int argc, char** argv) {
  const MergeCommandLine line = parse_merge_command_line(argc, argv);
  if (const auto status =
          answer_without_run(line.action, "zentrel-study merge", line.error, merge_usage_text))
    return *status;
  const MergeRequest& command = line.options;

  // From the start: a signal while the shards are read ends the merge before it writes a thing.
  watch_interrupt_signals();
  std::optional<ShardSet> shards;
  StudyRequest options;
  std::optional<StudyOutputs> outputs;
  try {
    shards.emplace(command.shard_files, ZENTREL_VERSION, &interrupt_requested());
    options = merged_request(shards->header().study, command.outputs);
    // The charts and the report echo the study's options from the shards (as typed, only ever
    // printed), then the merge's output options.
    std::vector<std::string> echoed = shards->header().arguments;
    echoed.insert(echoed.end(), command.output_words.begin(), command.output_words.end());
    outputs.emplace(study_output_settings(options), shards->header().study.design,
                    typed_words("zentrel-study", echoed), batch_agent_budget(options.max_agents),
                    shards->input_files());
  } catch (const StudyInputError& error) {
    std::fprintf(stderr, "zentrel-study merge: %s.\n", error.what());
    return kExitUsage;
  } catch (const BatchInterrupted&) {
    return interrupted_status();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "zentrel-study merge: %s.\n", OutOfMemoryError().what());
    return kExitFailed;
  } catch (const OutOfMemoryError& error) {
    std::fprintf(stderr, "zentrel-study merge: %s.\n", error.what());
    return kExitFailed;
  }
  if (interrupt_requested()) return interrupted_status();
  if (!command.quiet)
    std::fprintf(
        stderr, "zentrel-study merge: %s, from %s\n",
        study_start_words(shards->header().study.design.plan, shards->header().seed).c_str(),
        counted(shards->header().shard.count, "shard", "shards").c_str());
  try {
    outputs->open();
    if (!shards->replay(outputs->year_curves(), outputs->keep_sizes(), *outputs,
                        &interrupt_requested())) {
      outputs->remove_partial_files();
      return interrupted_status();
    }
    outputs->finish();
  } catch (const std::exception& error) {
    outputs->remove_partial_files();
    std::fprintf(stderr, "zentrel-study merge: %s.\n", error_text(error));
    return kExitFailed;
  }
  return outputs->any_set_failed() ? kExitFailed : kExitCompleted;
}

}  // namespace zentrel
