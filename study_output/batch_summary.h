#pragma once

// What zentrel-batch prints after the batch: as text or as JSON.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "batch/batch_state.h"
#include "batch/growth_tally.h"
#include "batch/run_tally.h"
#include "projection/projection_figures.h"
#include "scenario/scenario_settings.h"
#include "stats/statistics.h"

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
  GrowthTally growth;  // the runs' ln(N_t / N_(t-1)), beside the projection
};

// The extinction estimate as the window shows it after the last completed run; none without runs.
std::optional<std::string> extinction_estimate_text(const RunTally& tally);

void write_text_summary(std::FILE* out, const BatchReport& report);
void write_json_summary(std::FILE* out, const BatchReport& report);

}  // namespace zentrel
