#pragma once

// The report page of zentrel-study mvp: the model, the parameters, every candidate tested with
// its confidence sequence (95%, or 97.5% for each of two goals) and the command that replays its
// first block, the answer in sentences and the chart of the risk against N_INI (and of the gene
// diversity kept, with a goal on it). Qt-free, for the command line.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "batch/parameter_texts.h"
#include "batch/scenario_texts.h"
#include "plots/report_page.h"
#include "study/mvp_defaults.h"
#include "study/mvp_search.h"

namespace zentrel {

struct MvpPageRequest {
  std::string version;  // the program and its version
  std::string command;  // as typed
  uint64_t seed = 0;
  ParameterTexts texts;    // N_INI's is not used; N_SIM's is the runs per block
  ScenarioTexts scenario;  // as typed; off texts: no scenario
  std::string risk_text;   // the accepted risk as typed
  double risk = kMvpDefaultRisk;
  int64_t max_runs = 0;
  int32_t max_n = 0;
  std::string chart_svg;  // the mvp chart as drawn; empty: none
  bool risk_goal = true;  // whether the risk is a goal (off with a gene diversity goal alone)
  std::optional<std::string> gene_text = std::nullopt;  // the share of gene diversity to keep
  std::optional<double> gene_goal = std::nullopt;       // as gene_text reads
  std::string kept_chart_svg;  // the chart of the gene diversity kept as drawn; empty: none
};

// The answer in plain sentences: the minimum viable population or that none was found, the
// risk at it and just below it, and any candidate above it that fails.
std::vector<std::string> mvp_findings(const MvpResult& result, const MvpPageRequest& request);

ReportPage mvp_report_page(const MvpResult& result, const MvpPageRequest& request);

}  // namespace zentrel
