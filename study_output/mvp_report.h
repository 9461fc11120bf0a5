#pragma once

// What zentrel-study mvp prints: a report for people, or one JSON object.

#include <cstdint>
#include <optional>
#include <string>

#include "model/year_array.h"
#include "study/mvp_defaults.h"
#include "study/mvp_search.h"

namespace zentrel {

struct MvpReportContext {
  double risk = kMvpDefaultRisk;
  uint64_t seed = 0;
  int32_t block_runs = 0;
  int32_t max_n = 0;
  int32_t years = MAX_YEARS;  // the runs' horizon
  bool risk_goal = true;
  std::optional<double> gene_goal =
      std::nullopt;  // the share of gene diversity to keep, when a goal
};

std::string mvp_report_text(const MvpResult& result, const MvpReportContext& context);

// Keys: mvp (null when none), risk, estimate, confidence_sequence_95 {low, high} (of the MVP; null
// without one), runs (all candidates'), seed, block_runs, below (the candidate MVP - 1, or null),
// rising_again (N_INI values), candidates [{n_ini, runs, extinct_runs, estimate,
// confidence_sequence_95, verdict, seed (its first block's), block_seeds}]. With a goal on gene
// diversity, also gene_diversity_goal, risk_goal (whether the risk is one), and for the MVP and
// each candidate retained_estimate and retained_sequence_95 {low, high}. With both goals each
// sequence is at 97.5%: its keys end in _975 (confidence_sequence_975, retained_sequence_975), and
// joint_error gives the 0.05 the verdict on both together keeps. A candidate's verdict is on
// every goal together; with gene diversity each candidate also gives retained_verdict, and
// risk_verdict when the risk is a goal.
std::string mvp_report_json(const MvpResult& result, const MvpReportContext& context);

}  // namespace zentrel
