#pragma once

// The command line of zentrel-study mvp.

#include <cstdint>
#include <optional>
#include <string>

#include "batch/parameter_texts.h"
#include "batch/scenario_texts.h"
#include "cli/shared_options.h"
#include "study/mvp_defaults.h"
#include "study/risk_criterion.h"

namespace zentrel {

struct MvpOptions {
  ParameterTexts texts = initial_parameter_texts();  // N_INI's is not used
  ScenarioTexts scenario = off_scenario_texts();
  std::string risk_text = kMvpDefaultRiskText;  // as typed, read by risk()
  bool risk_given = false;                      // --risk typed: a goal with --gene-diversity too
  std::optional<std::string> gene_text;         // --gene-diversity as typed, read by gene_goal()
  int64_t max_runs = kMvpDefaultMaxRuns;
  int32_t max_n = kMvpDefaultMaxN;
  int32_t block_runs = kMvpDefaultBlockRuns;  // --n-sim
  std::optional<uint64_t> seed;
  std::optional<int> jobs;
  std::optional<int64_t> max_agents;
  bool json = false;
  std::optional<std::string> plots;   // folder of the chart
  std::optional<std::string> report;  // the HTML page
  bool quiet = false;
  bool lenient = false;        // a text that cannot be read counts as 0, as in the window
  CriterionRequest criterion;  // --criterion, --generation-length

  double risk() const;
  std::optional<double> gene_goal() const;
  bool risk_goal() const { return risk_given || !gene_text; }
};

using MvpCommandLine = ParsedLine<MvpOptions>;

// argv[0] is "mvp", in the place of a program's name.
MvpCommandLine parse_mvp_command_line(int argc, char** argv);

// "mvp" and its arguments as typed, without the options that cannot change a result (--jobs,
// --quiet): what the chart and the report echo.
std::string mvp_result_command(int argc, char** argv);

std::string mvp_usage_text();

}  // namespace zentrel
