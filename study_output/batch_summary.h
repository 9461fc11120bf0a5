#pragma once

// What zentrel-batch says after the batch, as text or as JSON: its status, parameters, runs and
// extinction estimate, then the scenario's and the projection's sections when it has them.

#include <cstdint>
#include <optional>
#include <string>

#include "batch/batch_state.h"
#include "batch/growth_by_year.h"
#include "batch/growth_tally.h"
#include "batch/run_tally.h"
#include "projection/projection_figures.h"
#include "scenario/scenario_settings.h"
#include "study/risk_criterion.h"

namespace zentrel {

struct BatchReport {
  uint32_t seed = 0;
  const BatchState* state = nullptr;  // holds the parameters as read
  int parameters_read = 9;            // in the batch's reading order; the rest were not read
  RunTally tally;
  std::string results_file;
  uint64_t draws = 0;
  std::optional<std::string> error;  // the message of the error that ended the batch
  int interrupted_by = 0;            // the signal that stopped the batch after a run, or 0

  // The scenario's section, after everything above: only with a scenario, so that a batch
  // without one is summed up as before.
  const ScenarioSettings* scenario = nullptr;
  ScenarioTally scenario_tally;
  // The projection's section: with a scenario, or when asked for (--projection).
  std::optional<ProjectionFigures> projection;
  GrowthTally growth;           // the runs' ln(N_t / N_(t-1)), beside the projection
  GrowthByYear growth_by_year;  // the same, year by year: for the years after two generations
  // The criterion's section, last: only when asked for (--criterion, --generation-length).
  std::optional<CriterionMeasures> criterion;
};

// The extinction estimate as the window shows it after the last completed run; none without runs.
std::optional<std::string> extinction_estimate_text(const RunTally& tally);

// Lines of a label and its value; `signal_name` names the signal of `report.interrupted_by`.
std::string summary_text(const BatchReport& report, const std::string& signal_name);

// One JSON object, its members a line each, and a line end.
std::string summary_json(const BatchReport& report);

}  // namespace zentrel
