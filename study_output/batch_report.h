#pragma once

// The summary of a batch (study_output/batch_summary.h) put together from what the batch left:
// the scenario's section only with a scenario, the projection's with a scenario or when asked for.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_state.h"
#include "batch/growth_by_year.h"
#include "batch/growth_tally.h"
#include "batch/run_tally.h"
#include "scenario/scenario_settings.h"
#include "study_output/batch_summary.h"

namespace zentrel {

// What a batch left, as its summary reads it after the run.
struct FinishedBatch {
  const BatchState* state = nullptr;           // after the run
  const ScenarioSettings* scenario = nullptr;  // as given, possibly off; none: off
  bool projection_asked = false;
  uint32_t seed = 0;
  int parameters_read = 9;  // in the batch's reading order
  RunTally tally;
  GrowthTally growth;           // the runs' growth, kept when the summary has the projection
  GrowthByYear growth_by_year;  // the same, year by year
  CriterionRequest criterion;   // the criterion's section, when wanted
  // The end-of-year sizes of the completed runs, run after run: kept when the criterion is wanted.
  const std::vector<int32_t>* run_sizes = nullptr;
  std::string results_file;
  uint64_t draws = 0;
  std::optional<std::string> error;  // the message of the error that ended the batch
  int interrupted_by = 0;            // the signal that stopped the batch after a run, or 0
};

// Whether the summary has the projection's section (and the batch should keep its growth).
bool summary_has_projection(const ScenarioSettings& scenario, bool projection_asked);

BatchReport batch_report(const FinishedBatch& batch);

}  // namespace zentrel
