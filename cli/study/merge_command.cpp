// zentrel-study merge: the files of a study made from the files of its shards.

#include "cli/study/merge_command.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/study_input_error.h"
#include "batch/command_text.h"
#include "cli/command_runner.h"
#include "cli/study/merge_options.h"
#include "cli/study/study_outputs.h"
#include "study/agent_budget.h"
#include "study/study_description.h"
#include "study_output/shard_set.h"
#include "study_output/study_start_line.h"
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

}  // namespace

int run_merge_command(int argc, char** argv) {
  const MergeCommandLine line = parse_merge_command_line(argc, argv);
  if (const auto status =
          answer_without_run(line.action, "zentrel-study merge", line.error, merge_usage_text))
    return *status;
  const MergeRequest& command = line.options;

  std::optional<ShardSet> shards;
  StudyRequest options;
  std::optional<StudyOutputs> outputs;
  try {
    shards.emplace(command.shard_files, ZENTREL_VERSION);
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
  }
  if (!command.quiet)
    std::fprintf(
        stderr, "zentrel-study merge: %s, from %s\n",
        study_start_words(shards->header().study.design.plan, shards->header().seed).c_str(),
        counted(shards->header().shard.count, "shard", "shards").c_str());
  try {
    outputs->open();
    shards->replay(outputs->year_curves(), outputs->keep_sizes(), *outputs);
    outputs->finish();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zentrel-study merge: %s.\n", error_text(error));
    return kExitFailed;
  }
  return outputs->any_set_failed() ? kExitFailed : kExitCompleted;
}

}  // namespace zentrel
