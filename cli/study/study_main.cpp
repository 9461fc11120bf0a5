// zentrel-study: many batches of the population model over parameter sets, on every core, and
// the measures of a viability analysis for each.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "base/study_input_error.h"
#include "cli/command_runner.h"
#include "cli/interrupt_signals.h"
#include "cli/study/merge_command.h"
#include "cli/study/mvp_command.h"
#include "cli/study/study_options.h"
#include "cli/study/study_outputs.h"
#include "cli/study/study_progress.h"
#include "study/set_text_warnings.h"
#include "study/study_design.h"
#include "study/study_runner.h"
#include "study_output/shard_writer.h"
#include "system/tick_clock.h"
#include "text/count_text.h"

namespace zentrel {

namespace {

// Passes every batch on to the outputs and the progress to the line.
class ProgressObserver : public StudyObserver {
 public:
  ProgressObserver(StudyObserver& outputs, StudyProgressLine& line)
      : outputs_(outputs), line_(line) {}
  void batch_finished(const BatchRecord& record) override { outputs_.batch_finished(record); }
  void progress(const StudyProgress& progress) override { line_.update(progress); }

 private:
  StudyObserver& outputs_;
  StudyProgressLine& line_;
};

RunnerSettings runner_settings(const StudyRequest& options) {
  RunnerSettings settings;
  settings.jobs = options.jobs.value_or(core_count());
  settings.agent_budget = batch_agent_budget(options.max_agents);
  settings.stop = &interrupt_requested();
  return settings;
}

// `kept` says what of the work is kept, `whole` what --resume completes.
int interrupted_status(uint64_t seed, const std::string& kept = "the finished rows are",
                       const std::string& whole = "study") {
  const int signal_number = interrupt_signal();
  std::fprintf(stderr,
               "zentrel-study: interrupted; %s kept. To complete the %s, run the same command "
               "with --resume --seed %llu.\n",
               kept.c_str(), whole.c_str(), static_cast<unsigned long long>(seed));
  return kExitBySignalBase + (signal_number != 0 ? signal_number : SIGINT);
}

// Runs the plan's batches into `output` (the study's files, or a shard's), with the progress
// line; returns the exit status, `interrupted()`'s when a signal ended the run.
template <class Output, class Interrupted>
int run_into(Output& output, const StudyPlan& plan, const RunnerSettings& settings,
             StudyProgressLine& line, Interrupted interrupted) {
  ProgressObserver observer(output, line);
  watch_interrupt_signals();
  bool completed = false;
  try {
    output.open();
    completed = run_study(plan, settings, observer);
    line.finish();
    if (completed) output.finish();
  } catch (const std::exception& error) {
    line.finish();
    std::fprintf(stderr, "zentrel-study: %s.\n", error.what());
    return kExitFailed;
  }
  if (!completed) return interrupted();
  return output.any_set_failed() ? kExitFailed : kExitCompleted;
}

int run_study_command(const StudyRequest& options, const std::string& typed) {
  const uint64_t seed = options.seed ? *options.seed : tick_count_ms();
  RunnerSettings settings = runner_settings(options);
  StudyDesign design;
  const StudyPlan& plan = design.plan;
  std::optional<StudyOutputs> outputs;
  try {
    if (options.resume && !options.seed)
      throw StudyInputError("--resume needs the study's seed (--seed S, as reported at its start)");
    design = make_study_design(options, seed);
    outputs.emplace(options, design, typed, settings.agent_budget);
  } catch (const StudyInputError& error) {
    std::fprintf(stderr, "zentrel-study: %s.\n", error.what());
    return kExitUsage;
  }
  for (const std::string& warning : set_text_warnings(plan.sets, "zentrel-study", &options.values))
    std::fprintf(stderr, "%s\n", warning.c_str());

  settings.first_batch = outputs->first_batch();
  settings.keep_sizes = outputs->keep_sizes();
  settings.year_curves = outputs->year_curves();
  if (!options.quiet) {
    const std::string line = "zentrel-study: seed " + std::to_string(seed) + ", " +
                             counted(static_cast<int64_t>(plan.sets.size()), "set", "sets") +
                             " of " + counted(plan.replicates, "batch", "batches") + ", " +
                             counted(settings.jobs, "job", "jobs") + "\n";
    std::fputs(line.c_str(), stderr);
  }

  StudyProgressLine line(stderr, !options.quiet && isatty(STDERR_FILENO), plan.replicates);
  return run_into(*outputs, plan, settings, line, [&] { return interrupted_status(seed); });
}

// One shard of a study: its batches into its file, for a merge.
int run_shard_command(const StudyRequest& options, std::vector<std::string> arguments) {
  const uint64_t seed = *options.seed;
  const ShardChoice shard = *options.shard;
  RunnerSettings settings = runner_settings(options);
  StudyDesign design;
  const StudyPlan& plan = design.plan;
  std::optional<ShardWriter> file;
  try {
    design = make_study_design(options, seed);
    file.emplace(options, ShardHeader{ZENTREL_VERSION, seed, shard, plan.batches(),
                                      std::move(arguments), plan_digest(plan)});
  } catch (const StudyInputError& error) {
    std::fprintf(stderr, "zentrel-study: %s.\n", error.what());
    return kExitUsage;
  }
  for (const std::string& warning : set_text_warnings(plan.sets, "zentrel-study", &options.values))
    std::fprintf(stderr, "%s\n", warning.c_str());

  settings.first_batch = file->first_batch();
  settings.stride = shard.count;
  settings.keep_sizes = true;  // the merge measures the runs
  settings.year_curves = false;
  const int64_t batches = shard_batch_count(plan.batches(), shard);
  if (!options.quiet) {
    const std::string line = "zentrel-study: seed " + std::to_string(seed) + ", shard " +
                             std::to_string(shard.index) + " of " + std::to_string(shard.count) +
                             ": " + counted(batches, "batch", "batches") + " of " +
                             std::to_string(plan.batches()) + ", " +
                             counted(settings.jobs, "job", "jobs") + "\n";
    std::fputs(line.c_str(), stderr);
  }

  StudyProgressLine line(stderr, !options.quiet && isatty(STDERR_FILENO), 1, "batch", "batches");
  return run_into(*file, plan, settings, line, [&] {
    return interrupted_status(seed, "the finished batches in " + *options.shard_file + " are",
                              "shard");
  });
}

}  // namespace

}  // namespace zentrel

int main(int argc, char** argv) {
  using namespace zentrel;
  if (argc > 1 && std::string(argv[1]) == "mvp")
    return run_command_frame("zentrel-study mvp",
                             [&] { return run_mvp_command(argc - 1, argv + 1); });
  if (argc > 1 && std::string(argv[1]) == "merge")
    return run_command_frame("zentrel-study merge",
                             [&] { return run_merge_command(argc - 1, argv + 1); });
  return run_command_frame("zentrel-study", [&] {
    const StudyCommandLine command = parse_study_command_line(argc, argv);
    switch (command.action) {
      case CommandAction::Help:
        std::fputs(study_usage_text().c_str(), stdout);
        return kExitCompleted;
      case CommandAction::Version:
        std::fputs("zentrel-study " ZENTREL_VERSION "\n", stdout);
        return kExitCompleted;
      case CommandAction::UsageError:
        return report_usage_error("zentrel-study", command.error);
      case CommandAction::Run:
        break;
    }
    if (command.options.shard)
      return run_shard_command(command.options, shard_study_arguments(argc, argv));
    return run_study_command(command.options, study_result_command(argc, argv));
  });
}
