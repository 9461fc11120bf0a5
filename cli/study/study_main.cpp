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
#include "cli/study/mvp_command.h"
#include "cli/study/study_options.h"
#include "cli/study/study_progress.h"
#include "model/population.h"
#include "plots/study_pictures.h"
#include "study/set_text_warnings.h"
#include "study/study_design.h"
#include "study/study_runner.h"
#include "study_output/sensitivity_output.h"
#include "study_output/study_files.h"
#include "system/tick_clock.h"
#include "text/count_text.h"

namespace zentrel {

namespace {

class ProgressObserver : public StudyObserver {
 public:
  ProgressObserver(StudyFiles& files, StudyPictures* pictures, StudyProgressLine& line,
                   SensitivityTally* tally)
      : files_(files), pictures_(pictures), line_(line), tally_(tally) {}
  void batch_finished(const BatchRecord& record) override {
    files_.batch_finished(record);
    if (pictures_ != nullptr) pictures_->batch_finished(record);
    if (tally_ != nullptr) tally_->add(record);
  }
  void progress(const StudyProgress& progress) override { line_.update(progress); }

 private:
  StudyFiles& files_;
  StudyPictures* pictures_;
  StudyProgressLine& line_;
  SensitivityTally* tally_;
};

// The ranking of a Latin hypercube study: its file, the table on standard output, and a warning
// for each measure whose ranking rests on ties.
void report_sensitivity(const StudyRequest& options, const StudyDesign& design,
                        const std::vector<SensitivityRow>& rows,
                        const std::vector<MeasureTies>& ties, bool table_on_standard_output) {
  if (options.sensitivity) {
    OutputFile file;
    file.create(*options.sensitivity);
    file.write(sensitivity_csv(rows, ties));
    file.close();
  }
  OutputFile out;
  out.use_standard_output();
  out.write((table_on_standard_output ? "\n" : "") +
            ranked_table_text(rows, static_cast<int64_t>(design.plan.sets.size()), ties));
  for (const MeasureTies& measure : ties)
    if (const auto warning = tie_warning("zentrel-study", measure))
      std::fprintf(stderr, "%s\n", warning->c_str());
}

// The report and the charts, for the check of all the study's files.
std::vector<NamedFile> picture_files(const StudyRequest& options, const StudyDesign& design) {
  std::vector<NamedFile> files;
  if (options.report)
    files.push_back({"--report " + *options.report, *options.report, FileRole::Output});
  add_chart_files(files, options.plots, study_chart_names(design.plan, design.lhs.has_value()));
  return files;
}

int run_study_command(const StudyRequest& options, const std::string& typed) {
  const uint64_t seed = options.seed ? *options.seed : tick_count_ms();
  StudyDesign design;
  const StudyPlan& plan = design.plan;
  std::optional<StudyFiles> files;
  try {
    if (options.resume && !options.seed)
      throw StudyInputError("--resume needs the study's seed (--seed S, as reported at its start)");
    design = make_study_design(options, seed);
    files.emplace(options, plan, picture_files(options, design));
    if (const auto problem = picture_paths_problem(options.plots, options.report))
      throw StudyInputError(*problem);
  } catch (const StudyInputError& error) {
    std::fprintf(stderr, "zentrel-study: %s.\n", error.what());
    return kExitUsage;
  }
  for (const std::string& warning : set_text_warnings(plan.sets, "zentrel-study", &options.values))
    std::fprintf(stderr, "%s\n", warning.c_str());

  const int jobs = options.jobs.value_or(core_count());
  RunnerSettings settings;
  settings.jobs = jobs;
  settings.agent_budget = options.max_agents.value_or(default_agent_budget() / core_count());
  settings.first_batch = files->first_batch();
  const bool pictures = options.plots || options.report;
  settings.keep_sizes = options.pooled.has_value() || pictures;
  settings.year_curves = options.curves.has_value();
  settings.stop = &interrupt_requested();
  if (!options.quiet) {
    const std::string line = "zentrel-study: seed " + std::to_string(seed) + ", " +
                             counted(static_cast<int64_t>(plan.sets.size()), "set", "sets") +
                             " of " + counted(plan.replicates, "batch", "batches") + ", " +
                             counted(jobs, "job", "jobs") + "\n";
    std::fputs(line.c_str(), stderr);
  }

  StudyProgressLine line(stderr, !options.quiet && isatty(STDERR_FILENO), plan.replicates);
  std::optional<SensitivityTally> tally;
  if (design.lhs) tally.emplace(plan.sets.size());
  std::optional<StudyPictures> study_pictures;
  if (pictures)
    study_pictures.emplace(options, plan, typed, "zentrel-study " ZENTREL_VERSION,
                           settings.agent_budget);
  ProgressObserver observer(*files, study_pictures ? &*study_pictures : nullptr, line,
                            tally ? &*tally : nullptr);
  watch_interrupt_signals();
  bool completed = false;
  try {
    files->open();
    completed = run_study(plan, settings, observer);
    line.finish();
    if (completed) files->finish();
    if (completed && tally) {
      const std::vector<SensitivityRow> rows = tally->rows(*design.lhs);
      const std::vector<MeasureTies> ties = tally->ties(*design.lhs);
      report_sensitivity(options, design, rows, ties, !options.csv);
      if (study_pictures) study_pictures->add_ranking(rows, ties);
    }
    if (completed && study_pictures) study_pictures->finish();
  } catch (const std::exception& error) {
    line.finish();
    std::fprintf(stderr, "zentrel-study: %s.\n", error.what());
    return kExitFailed;
  }
  if (!completed) {
    const int signal_number = interrupt_signal();
    std::fprintf(stderr,
                 "zentrel-study: interrupted; the finished rows are kept. To complete the "
                 "study, run the same command with --resume --seed %llu.\n",
                 static_cast<unsigned long long>(seed));
    return kExitBySignalBase + (signal_number != 0 ? signal_number : SIGINT);
  }
  return files->any_set_failed() ? kExitFailed : kExitCompleted;
}

}  // namespace

}  // namespace zentrel

int main(int argc, char** argv) {
  using namespace zentrel;
  if (argc > 1 && std::string(argv[1]) == "mvp")
    return run_command_frame("zentrel-study mvp",
                             [&] { return run_mvp_command(argc - 1, argv + 1); });
  return run_command_frame("zentrel-study", [&] {
    const StudyCommandLine command = parse_study_command_line(argc, argv);
    switch (command.action) {
      case StudyAction::Help:
        std::fputs(study_usage_text().c_str(), stdout);
        return kExitCompleted;
      case StudyAction::Version:
        std::fputs("zentrel-study " ZENTREL_VERSION "\n", stdout);
        return kExitCompleted;
      case StudyAction::UsageError:
        return report_usage_error("zentrel-study", command.error);
      case StudyAction::Run:
        break;
    }
    return run_study_command(command.options, study_result_command(argc, argv));
  });
}
