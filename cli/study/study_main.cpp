// zentrel-study: many batches of the population model over parameter sets, on the CPUs it may
// use, and the measures of a viability analysis for each.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/study_input_error.h"
#include "batch/scenario_texts.h"
#include "cli/command_runner.h"
#include "cli/model_options.h"
#include "cli/study/merge_command.h"
#include "cli/study/mvp_command.h"
#include "cli/study/study_options.h"
#include "cli/study/study_outputs.h"
#include "study/agent_budget.h"
#include "study/set_text_warnings.h"
#include "study/study_design.h"
#include "study/study_runner.h"
#include "study_output/job_count.h"
#include "study_output/set_models.h"
#include "study_output/shard_writer.h"
#include "study_output/study_progress_line.h"
#include "study_output/study_start_line.h"
#include "system/interrupt_signals.h"
#include "system/tick_clock.h"
#include "text/count_text.h"

namespace zentrel {

namespace {

// The files of the sets' starting populations, each once: inputs no output may replace.
std::vector<NamedFile> start_files(const StudyPlan& plan) {
  std::vector<NamedFile> files;
  // Looked up once before the loop, as the column is the same for every set.
  const std::size_t column = scenario_index("initial_ages");
  for (const ScenarioTexts& texts : plan.scenarios) {
    // A StartAges holding just the text is enough to ask whether that text names a file.
    StartAges start;
    start.text = texts[column];
    // Starts as true for a text that is no file, so both reasons to skip a text share one flag.
    // Files are compared by their text as typed: ten sets starting from the same name add one
    // entry.
    bool named = !start.is_file();
    for (const NamedFile& file : files) named = named || file.path == start.text;
    if (!named) files.push_back({"--initial-ages " + start.text, start.text, FileRole::Input});
  }
  return files;
}

RunnerSettings runner_settings(const StudyRequest& options, const JobCount& jobs) {
  RunnerSettings settings;
  settings.jobs = jobs.jobs;
  settings.agent_budget = batch_agent_budget(options.max_agents);
  // The runner gets the address of the flag, not its present value, so that it can notice a signal
  // that arrives during the run.
  settings.stop = &interrupt_requested();
  return settings;
}

// The message and status of a study or shard a signal ended.
int interrupted_status(const StudyRequest& options, uint64_t seed) {
  const int signal_number = interrupt_signal();
  // The seed is printed because it may have come from the clock, and --resume is refused without
  // one. The joined string is a temporary, but it lives until fprintf returns, so its c_str()
  // stays valid for the call.
  std::fprintf(stderr,
               "zentrel-study: interrupted; %s kept. To complete the %s, run the same command "
               "with --resume --seed %llu.\n",
               options.shard ? ("the finished batches in " + *options.shard_file + " are").c_str()
                             : "the finished rows are",
               options.shard ? "shard" : "study", static_cast<unsigned long long>(seed));
  // The help's 130 and 143 are this sum for SIGINT (2) and SIGTERM (15). If no signal number was
  // recorded, SIGINT stands in, so the status still tells of an interruption.
  return kExitBySignalBase + (signal_number != 0 ? signal_number : SIGINT);
}

// Where the batches go (the study's files, or with --shard the shard's file), and their progress
// to the line.
struct StudyTarget : StudyObserver {
  // run_study_command() fills exactly one of the two before the target is used. The methods test
  // outputs and otherwise use shard unchecked, so a target with neither must not be called.
  std::optional<StudyOutputs> outputs;
  std::optional<ShardWriter> shard;
  // Borrowed, and set later than the rest because the line is built after the start message.
  // progress() uses it unchecked, so it must be set before the run.
  StudyProgressLine* line = nullptr;

  void batch_finished(const BatchRecord& record) override {
    outputs ? outputs->batch_finished(record) : shard->batch_finished(record);
  }
  void progress(const StudyProgress& progress) override { line->update(progress); }
  void open() { outputs ? outputs->open() : shard->open(); }
  void finish() { outputs ? outputs->finish() : shard->finish(); }
  bool any_set_failed() const {
    return outputs ? outputs->any_set_failed() : shard->any_set_failed();
  }
};

// Runs the study, or with --shard one shard of it into its file for a merge.
int run_study_command(const StudyRequest& options, int argc, char** argv) {
  // Fixed once, so that the design, the model files, the start line and the resume hint name the
  // same seed even when it comes from the clock.
  const uint64_t seed = options.seed ? *options.seed : tick_count_ms();
  const JobCount jobs = job_count(options.jobs);
  RunnerSettings settings = runner_settings(options, jobs);
  StudyDesign design;
  // Bound while the design is still empty. The assignment in the try block fills the same object,
  // so plan then shows the finished sets.
  const StudyPlan& plan = design.plan;
  StudyTarget target;
  try {
    // Without a typed seed a resumed study would take a new one from the clock, and its batches
    // would not match those already kept.
    if (options.resume && !options.seed)
      throw StudyInputError("--resume needs the study's seed (--seed S, as reported at its start)");
    design = make_study_design(options, seed);
    // Failing to write a model file ends with the status of a failed run, while bad input ends
    // with the usage status; the two handlers below keep these apart.
    if (options.models) write_set_models(plan, *options.models, seed);
    if (options.shard)
      target.shard.emplace(study_file_names(options), *options.shard_file,
                           shard_header(ZENTREL_VERSION, *options.shard, options, design,
                                        shard_study_arguments(argc, argv)),
                           start_files(plan));
    else
      target.outputs.emplace(study_output_settings(options), design,
                             study_result_command(argc, argv), settings.agent_budget,
                             start_files(plan));
  } catch (const StudyInputError& error) {
    std::fprintf(stderr, "zentrel-study: %s.\n", error.what());
    return kExitUsage;
  } catch (const std::runtime_error& error) {  // a model file that cannot be written
    std::fprintf(stderr, "zentrel-study: %s.\n", error.what());
    return kExitFailed;
  }
  for (const std::string& warning : set_text_warnings(plan.sets, "zentrel-study", &options.values))
    std::fprintf(stderr, "%s\n", warning.c_str());
  for (const std::string& warning : design.idle_warnings)
    std::fprintf(stderr, "zentrel-study: warning: %s\n", warning.c_str());

  if (target.outputs) {
    settings.first_batch = target.outputs->first_batch();
    settings.keep_sizes = target.outputs->keep_sizes();
    settings.year_curves = target.outputs->year_curves();
  } else {
    settings.first_batch = target.shard->first_batch();
    // A shard steps through the study's batches by its count: --shard 2/3 runs batches 2, 5, 8 and
    // so on, counted from 1.
    settings.stride = options.shard->count;
    settings.keep_sizes = true;  // the merge measures the runs
    settings.year_curves = false;
  }
  if (!options.quiet)
    std::fprintf(stderr, "zentrel-study: %s, %s\n",
                 study_start_words(plan, seed, options.shard).c_str(), jobs.words.c_str());

  // Shown only on a terminal, so a standard error sent to a file gets the start line and messages
  // without the running progress.
  const bool shows_progress = !options.quiet && isatty(STDERR_FILENO);
  // A shard's batches need not make whole sets.
  StudyProgressLine line = options.shard
                               ? StudyProgressLine(stderr, shows_progress, 1, "batch", "batches")
                               : StudyProgressLine(stderr, shows_progress, plan.replicates);
  // The line lives in this function until after run_study returns, which is what allows the target
  // a bare pointer to it.
  target.line = &line;
  // Watching starts before the target is opened, so that a signal during the run can end it
  // through settings.stop and reach interrupted_status() with its hint on resuming.
  watch_interrupt_signals();
  bool completed = false;
  try {
    target.open();
    // False means the run was stopped early. The progress line is still ended, but the target is
    // not finished, and the command goes on to the message about resuming.
    completed = run_study(plan, settings, target);
    line.finish();
    if (completed) target.finish();
  } catch (const std::exception& error) {
    // Ends the progress line first, so the error message does not run into it.
    line.finish();
    std::fprintf(stderr, "zentrel-study: %s.\n", error_text(error));
    return kExitFailed;
  }
  if (!completed) return interrupted_status(options, seed);
  // A set that failed does not make run_study return false, so it is asked for separately and
  // turns a completed study's status into 1.
  return target.any_set_failed() ? kExitFailed : kExitCompleted;
}

}  // namespace

}  // namespace zentrel

int main(int argc, char** argv) {
  using namespace zentrel;
  // Shifting the arguments by one puts "mvp" at argv[0], where the subcommand's parser expects a
  // program's name. merge is handled in the same way.
  if (argc > 1 && std::string(argv[1]) == "mvp")
    return run_command_frame("zentrel-study mvp",
                             [&] { return run_mvp_command(argc - 1, argv + 1); });
  if (argc > 1 && std::string(argv[1]) == "merge")
    return run_command_frame("zentrel-study merge",
                             [&] { return run_merge_command(argc - 1, argv + 1); });
  return run_command_frame("zentrel-study", [&] {
    const StudyCommandLine command = parse_study_command_line(argc, argv);
    if (const auto status =
            answer_without_run(command.action, "zentrel-study", command.error, study_usage_text,
                               "zentrel-study " ZENTREL_VERSION "\n"))
      return *status;
    // Writing the model file ends the command, so its status is returned and no study is run.
    if (command.write_model)
      return write_model_file("zentrel-study", command.model, *command.write_model);
    return run_study_command(command.options, argc, argv);
  });
}
