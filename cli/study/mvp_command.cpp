/*
 * Runs one search for a population size that meets the goals of risk, gene diversity or both, and
 * reports it. The command line becomes MvpOptions, from which MvpSettings are filled; search_mvp
 * then chooses sizes and test_candidate tries each with those settings. The output files are
 * checked and locked before the search starts, so a bad path costs no computing. The report goes
 * to standard output first, and the chart and report page follow from the same result.
 */
#include "cli/study/mvp_command.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "batch/scenario_texts.h"
#include "cli/command_runner.h"
#include "cli/model_options.h"
#include "cli/study/mvp_options.h"
#include "plots/mvp_pictures.h"
#include "plots/picture_paths.h"
#include "scenario/force.h"
#include "study/agent_budget.h"
#include "study/mvp_search.h"
#include "study/set_text_warnings.h"
#include "study_output/job_count.h"
#include "study_output/mvp_report.h"
#include "system/output_check.h"
#include "system/output_lock.h"
#include "system/tick_clock.h"
#include "text/count_text.h"

namespace zentrel {

namespace {

// The chart's files and the report, with standard input and output: no two the same file, each
// one that can be written where it is, locked for this search, and the folders there. Else the
// message, without a full stop.
std::optional<std::string> output_problem(const MvpOptions& options, OutputLocks& locks) {
  // The standard streams join the list so that a file option naming one of them is caught as a
  // clash too.
  std::vector<NamedFile> files = standard_stream_files();
  if (options.report)
    files.push_back({"--report " + *options.report, *options.report, FileRole::Output});
  // The chart "mvp_kept" is listed only with a gene diversity goal; the names must match the
  // charts that are drawn, or one would go unchecked and unlocked.
  add_chart_files(files, options.plots,
                  options.gene_text ? std::vector<std::string>{"mvp", "mvp_kept"}
                                    : std::vector<std::string>{"mvp"});
  // Each step runs only if the one before found no problem, so two outputs naming the same file
  // are refused before any lock is taken.
  if (auto problem = named_files_problem(files)) return problem;
  if (auto problem = locks.take(files)) return problem;
  if (auto problem = picture_paths_problem(options.plots, options.report)) return problem;
  return locks.take(files);  // the chart of a folder made just now, now that it is there
}

// What the chart and the report show of the search.
MvpPictureRequest picture_request(const MvpSettings& settings, const MvpOptions& options,
                                  const std::string& command) {
  // Texts are taken from the options as typed, while seed, risk and gene goal come from the
  // settings the search used, so the page shows the seed that was really run.
  MvpPictureRequest request;
  request.plots_folder = options.plots;
  request.report = options.report;
  MvpPageRequest& page = request.page;
  page.version = "zentrel-study " ZENTREL_VERSION;
  page.command = command;
  page.seed = settings.seed;
  page.texts = options.texts;
  page.scenario = options.scenario;
  page.risk_text = options.risk_text;
  page.risk = settings.risk;
  page.max_runs = options.max_runs;
  page.max_n = options.max_n;
  page.risk_goal = options.risk_goal();
  page.gene_text = options.gene_text;
  page.gene_goal = settings.gene_goal;
  return request;
}

// The goals as the seed line gives them.
std::string goal_text(const MvpOptions& options) {
  // Both goals give "risk 0.05, gene diversity kept 0.9"; a single goal stands without the comma.
  std::string text = options.risk_goal() ? "risk " + options.risk_text : "";
  if (options.gene_text)
    text += (text.empty() ? "" : ", ") + ("gene diversity kept " + *options.gene_text);
  return text;
}

}  // namespace

// Returns kExitUsage for a problem with the outputs, and kExitFailed when the search throws, the
// pictures cannot be made or a block ended with an error.
int run_mvp_command(int argc, char** argv) {
  const MvpCommandLine command = parse_mvp_command_line(argc, argv);
  if (const auto status =
          answer_without_run(command.action, "zentrel-study mvp", command.error, mvp_usage_text))
    return *status;
  // Writing the model file replaces the search, so this returns before any output is checked or
  // locked.
  if (command.write_model)
    return write_model_file("zentrel-study mvp", command.model, *command.write_model);
  const MvpOptions& options = command.options;
  OutputLocks locks;  // held until the chart and the report are written
  if (const auto problem = output_problem(options, locks)) {
    std::fprintf(stderr, "zentrel-study mvp: %s.\n", problem->c_str());
    return kExitUsage;
  }
  MvpSettings settings;
  settings.texts = options.texts;
  settings.scenario = options.scenario;
  settings.block_runs = options.block_runs;
  settings.risk = options.risk();
  settings.risk_goal = options.risk_goal();
  settings.gene_goal = options.gene_goal();
  settings.max_runs = options.max_runs;
  settings.max_n = options.max_n;
  // Fixed once here, so the seed line, the search, the report and the page agree. The test is for
  // presence, not value: --seed 0 runs with seed 0 and not the clock.
  settings.seed = options.seed ? *options.seed : tick_count_ms();
  const JobCount jobs = job_count(options.jobs);
  settings.jobs = jobs.jobs;
  settings.agent_budget = batch_agent_budget(options.max_agents);
  settings.criterion = options.criterion;
  for (const std::string& warning : set_text_warnings({options.texts}, "zentrel-study mvp"))
    std::fprintf(stderr, "%s\n", warning.c_str());
  // This copy serves the warnings below and the years in the report; the search gets the scenario
  // as texts through settings.
  ScenarioSettings scenario;
  (void)read_scenario_texts(scenario, options.scenario);  // read when the line was
  for (const std::string& warning : idle_settings(scenario))
    std::fprintf(stderr, "zentrel-study mvp: warning: %s\n", warning.c_str());
  if (!options.quiet)
    std::fprintf(stderr, "zentrel-study mvp: seed %llu, %s, blocks of %s, %s\n",
                 static_cast<unsigned long long>(settings.seed), goal_text(options).c_str(),
                 counted(settings.block_runs, "run", "runs").c_str(), jobs.words.c_str());

  // Declared outside the try because the report, the pictures and the final status all need it. If
  // the search throws, nothing is printed on standard output and no picture is made.
  MvpResult result;
  try {
    result =
        search_mvp(settings.max_n, [&](int32_t n_ini) { return test_candidate(settings, n_ini); });
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zentrel-study mvp: %s.\n", error_text(error));
    return kExitFailed;
  }
  // Filled by position, so the order of these values has to follow the declaration of
  // MvpReportContext.
  const MvpReportContext context{settings.risk,     settings.seed,  settings.block_runs,
                                 settings.max_n,    scenario.years, settings.risk_goal,
                                 settings.gene_goal};
  const std::string report =
      options.json ? mvp_report_json(result, context) : mvp_report_text(result, context);
  // Printed before the pictures are made, so a chart that fails still leaves the search's answer
  // on standard output.
  std::fputs(report.c_str(), stdout);
  if (options.plots || options.report) {
    try {
      make_mvp_pictures(result, picture_request(settings, options,
                                                "zentrel-study " + mvp_result_command(argc, argv)));
    } catch (const std::exception& error) {
      std::fprintf(stderr, "zentrel-study mvp: %s.\n", error_text(error));
      return kExitFailed;
    }
  }
  // An error inside a block arrives in the result, not as an exception. The report and pictures
  // have been made by now, and only the message and exit status tell of it.
  if (result.error) {
    std::fprintf(stderr, "zentrel-study mvp: a block ended with an error: %s.\n",
                 result.error->c_str());
    return kExitFailed;
  }
  return kExitCompleted;
}

}  // namespace zentrel
