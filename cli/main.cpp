// zentrel-batch: one batch of the population model from the command line, without a window.

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "batch/batch.h"
#include "batch/progress_line.h"
#include "batch/text_check.h"
#include "batch/trace_observer.h"
#include "cli/command_runner.h"
#include "cli/model_options.h"
#include "cli/options.h"
#include "cli/pedigree_file.h"
#include "cli/summary.h"
#include "generator/mt19937_blocks.h"
#include "plots/batch_pictures.h"
#include "plots/picture_paths.h"
#include "scenario/force.h"
#include "study_output/batch_report.h"
#include "system/interrupt_signals.h"
#include "system/output_check.h"
#include "system/output_lock.h"
#include "system/tick_clock.h"
#include "text/decimal_separator.h"
#include "text/printable_text.h"

namespace zentrel {

namespace {

// The results file, the report and the charts, with standard input and output and the file of
// the starting population: no two of them the same file, each output one that can be written
// where it is, and each locked for this batch.
std::optional<std::string> output_problem(const CliOptions& options, OutputLocks& locks) {
  std::vector<NamedFile> files = standard_stream_files();
  if (const StartAges& start = options.scenario.initial_ages; start.is_file())
    files.push_back({"--initial-ages " + start.text, start.text, FileRole::Input});
  files.push_back({"--output " + options.output, options.output, FileRole::Output});
  if (options.report)
    files.push_back({"--report " + *options.report, *options.report, FileRole::Output});
  if (options.pedigree.file)
    files.push_back(
        {"--pedigree " + *options.pedigree.file, *options.pedigree.file, FileRole::Output});
  add_chart_files(files, options.plots, batch_chart_names());
  if (auto problem = same_file_problem(files)) return problem;
  if (auto problem = folder_needed_problem(files)) return problem;
  // The results file's own failures (a folder, a FIFO, a missing folder) end the batch with the
  // message of its error code, as in the window; the others are refused here.
  for (const NamedFile& file : files)
    if (file.path != options.output || file.name != "--output " + options.output)
      if (auto problem = output_path_problem(file)) return problem;
  return locks.take(files);
}

// Runs the batch into `observer`, reporting an error or an interruption on standard error; the
// seed it took, the error that ended it and the signal that stopped it go into `outcome`.
void run_reported_batch(const CliOptions& options, BatchState& state, TraceObserver& observer,
                        ProgressLine& progress, FinishedBatch& outcome) {
  std::optional<PedigreeFile> pedigree;
  if (options.pedigree.file) pedigree.emplace(*options.pedigree.file, options.pedigree.runs);
  BatchSettings settings = default_batch_settings();
  settings.tick_count = [&outcome, &options] {
    outcome.seed = options.seed ? *options.seed : tick_count_ms();
    return outcome.seed;
  };
  settings.decimal_separator = options.decimal_separator;
  settings.file_name = options.output;
  settings.scenario = options.scenario;
  settings.pedigree = pedigree ? &*pedigree : nullptr;
  watch_interrupt_signals();
  try {
    if (pedigree) pedigree->open();
    run_batch(state, options.texts, observer, settings);
    if (pedigree) pedigree->close();
  } catch (const BatchInterrupted&) {
    outcome.interrupted_by = interrupt_signal();
  } catch (const std::bad_alloc&) {
    outcome.error = kOutOfMemory;
  } catch (const std::exception& e) {  // ModelError and its kinds; anything else alike
    outcome.error = e.what();
  }
  progress.finish();
  if (outcome.error) {
    observer.batch_failed(*outcome.error);
    std::fflush(stdout);  // the trace first, as the events happened
    std::fprintf(stderr, "zentrel-batch: %s\n", with_full_stop(*outcome.error).c_str());
  }
  if (outcome.interrupted_by != 0) {
    std::fflush(stdout);
    std::fprintf(stderr,
                 "zentrel-batch: interrupted by %s after %lld of %d runs; the results file keeps "
                 "the completed runs, without average lines.\n",
                 interrupt_signal_name(outcome.interrupted_by),
                 static_cast<long long>(observer.tally().runs), state.N_SIM);
  }
}

// The charts and the report; a failure to write them becomes the batch's error unless it has one.
void write_pictures(const CliOptions& options, const ModelTexts& model, const std::string& typed,
                    const BatchState& state, const RunTally& tally,
                    const std::vector<int32_t>& run_sizes, FinishedBatch& outcome) {
  BatchPictureRequest request;
  request.plots_folder = options.plots;
  request.report = options.report;
  request.command = typed;
  request.seed = outcome.seed;
  request.texts = options.texts;
  request.n_ini = state.simulation.N_INI;
  request.tally = tally;
  request.error = outcome.error;
  request.results_file = options.output;
  request.version = "zentrel-batch " ZENTREL_VERSION;
  request.scenario = options.scenario;
  request.model = model;
  // The seed drawn from the clock, when none was given, is the one that reruns the batch.
  if (!request.model.seed) request.model.seed = std::to_string(outcome.seed);
  try {
    make_batch_pictures(request, run_sizes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zentrel-batch: %s.\n", error_text(e));
    if (!outcome.error) outcome.error = error_text(e);
  }
}

// Runs the batch and reports it; returns the exit status.
int run_command(const CliOptions& options, const ModelTexts& model, const std::string& typed) {
  OutputLocks locks;  // held until the batch's files are written
  if (const auto problem = output_problem(options, locks)) {
    std::fprintf(stderr, "zentrel-batch: %s.\n", problem->c_str());
    return kExitUsage;
  }
  if (const auto problem = picture_paths_problem(options.plots, options.report)) {
    std::fprintf(stderr, "zentrel-batch: %s.\n", problem->c_str());
    return kExitUsage;
  }
  // The charts of a folder made just now are locked now that it is there.
  std::vector<NamedFile> charts;
  add_chart_files(charts, options.plots, batch_chart_names());
  if (const auto problem = locks.take(charts)) {
    std::fprintf(stderr, "zentrel-batch: %s.\n", problem->c_str());
    return kExitUsage;
  }
  const int parameters_read = check_parameter_texts(options.texts, stderr);
  for (const std::string& warning : idle_settings(options.scenario))
    std::fprintf(stderr, "zentrel-batch: warning: %s\n", warning.c_str());

  BatchState state;
  if (options.max_agents) state.simulation.POPULATION.set_budget(*options.max_agents);
  // The progress line would tear through trace lines on the same terminal.
  const bool show_progress = isatty(STDERR_FILENO) && !(options.trace && isatty(STDOUT_FILENO));
  ProgressLine progress(stderr, show_progress);
  TraceObserver observer(options.trace ? stdout : nullptr, progress, state);
  const bool pictures = options.plots || options.report;
  std::vector<int32_t> run_sizes;
  if (pictures || options.criterion.wanted()) observer.keep_run_sizes(&run_sizes);
  FinishedBatch outcome;
  outcome.growth_by_year = GrowthByYear(options.scenario.years);
  if (summary_has_projection(options.scenario, options.projection))
    observer.keep_growth(&outcome.growth, &outcome.growth_by_year);

  const uint64_t draws_before = state.simulation.generator.draws();
  run_reported_batch(options, state, observer, progress, outcome);
  if (pictures) write_pictures(options, model, typed, state, observer.tally(), run_sizes, outcome);

  outcome.state = &state;
  outcome.scenario = &options.scenario;
  outcome.projection_asked = options.projection;
  outcome.criterion = options.criterion;
  outcome.run_sizes = &run_sizes;
  outcome.parameters_read = parameters_read;
  outcome.tally = observer.tally();
  outcome.results_file = options.output;
  outcome.draws = state.simulation.generator.draws() - draws_before;
  const BatchReport report = batch_report(outcome);
  if (options.summary == SummaryFormat::Text) write_text_summary(stdout, report);
  if (options.summary == SummaryFormat::Json) write_json_summary(stdout, report);
  if (outcome.error) return kExitFailed;
  return outcome.interrupted_by != 0 ? kExitBySignalBase + outcome.interrupted_by : kExitCompleted;
}

// The generator's block step in use, and those this processor can run.
std::string generator_line() {
  return "MT19937 block step: " + std::string(variant_name(active_variant())) +
         " (this processor runs " + supported_variant_names() + ")\n";
}

}  // namespace

}  // namespace zentrel

int main(int argc, char** argv) {
  using namespace zentrel;
  // The trace can be a line per run: write it in large blocks.
  static char stdout_buffer[1 << 16];
  std::setvbuf(stdout, stdout_buffer, _IOFBF, sizeof stdout_buffer);

  return run_command_frame("zentrel-batch", [&] {
    const CommandLine command = parse_command_line(argc, argv, locale_decimal_separator());
    // A version of the generator asked for but not run would make a test or a benchmark report
    // on the wrong one.
    if (command.action != CommandAction::Help && !variant_choice_problem().empty()) {
      std::fprintf(stderr, "zentrel-batch: %s.\n", variant_choice_problem().c_str());
      return kExitUsage;
    }
    const bool verbose_version =
        command.action == CommandAction::Version && command.options.verbose;
    const std::string version =
        "zentrel-batch " ZENTREL_VERSION "\n" + (verbose_version ? generator_line() : "");
    if (const auto status =
            answer_without_run(command.action, "zentrel-batch", command.error, usage_text, version))
      return *status;
    if (command.write_model)
      return write_model_file("zentrel-batch", command.model, *command.write_model);
    if (command.options.verbose) std::fputs(generator_line().c_str(), stderr);
    return run_command(command.options, command.model, batch_result_command(argc, argv));
  });
}
