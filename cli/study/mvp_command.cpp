#include "cli/study/mvp_command.h"

#include <cstdio>
#include <exception>
#include <thread>

#include "cli/study/mvp_options.h"
#include "cli/study/mvp_report.h"
#include "model/population.h"
#include "model/tick_clock.h"
#include "study/mvp_search.h"

namespace zentrel {

namespace {

constexpr int kExitCompleted = 0;
constexpr int kExitBlockFailed = 1;
constexpr int kExitUsage = 2;

int cores() {
  const unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? static_cast<int>(count) : 1;
}

}  // namespace

int run_mvp_command(int argc, char** argv) {
  const MvpCommandLine command = parse_mvp_command_line(argc, argv);
  if (command.action == MvpAction::Help) {
    std::fputs(mvp_usage_text().c_str(), stdout);
    return kExitCompleted;
  }
  if (command.action == MvpAction::UsageError) {
    std::fprintf(stderr,
                 "zentrel-study mvp: %s\nTry 'zentrel-study mvp --help' for more information.\n",
                 command.error.c_str());
    return kExitUsage;
  }
  const MvpOptions& options = command.options;
  MvpSettings settings;
  settings.texts = options.texts;
  settings.block_runs = options.block_runs;
  settings.risk = options.risk;
  settings.max_runs = options.max_runs;
  settings.max_n = options.max_n;
  settings.seed = options.seed ? *options.seed : tick_count_ms();
  settings.jobs = options.jobs.value_or(cores());
  settings.agent_budget = options.max_agents.value_or(default_agent_budget() / cores());
  if (!options.quiet)
    std::fprintf(stderr, "zentrel-study mvp: seed %llu, risk %s, blocks of %d runs, %d job%s\n",
                 static_cast<unsigned long long>(settings.seed), options.risk_text.c_str(),
                 settings.block_runs, settings.jobs, settings.jobs == 1 ? "" : "s");

  MvpResult result;
  try {
    result =
        search_mvp(settings.max_n, [&](int32_t n_ini) { return test_candidate(settings, n_ini); });
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zentrel-study mvp: %s.\n", error.what());
    return kExitBlockFailed;
  }
  const MvpReportContext context{settings.risk, settings.seed, settings.block_runs, settings.max_n};
  const std::string report =
      options.json ? mvp_report_json(result, context) : mvp_report_text(result, context);
  std::fputs(report.c_str(), stdout);
  if (result.error) {
    std::fprintf(stderr, "zentrel-study mvp: a block ended with an error: %s.\n",
                 result.error->c_str());
    return kExitBlockFailed;
  }
  return kExitCompleted;
}

}  // namespace zentrel
