#pragma once

// The pictures and the report of one zentrel-batch batch: the extinction risk by year and the
// trajectory fan over its runs, from every run's yearly sizes, which the batch hands out after
// each run.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/parameter_texts.h"
#include "batch/run_tally.h"
#include "model_file/model_texts.h"
#include "scenario/scenario_settings.h"

namespace zentrel {

struct BatchPictureRequest {
  std::optional<std::string> plots_folder;
  std::optional<std::string> report;
  std::string command;  // as typed
  uint32_t seed = 0;
  ParameterTexts texts;
  int32_t n_ini = 0;  // N_INI as read: the size every run starts from, year 0 of the fan
  RunTally tally;
  std::optional<std::string> error;
  std::string results_file;
  std::string version;
  ScenarioSettings scenario;  // off: the pictures and the report as without one
  ModelTexts model;           // the inputs and the seed as given: the report's model file
};

// The charts a batch draws into its --plots folder, by name (see chart_file_paths).
std::vector<std::string> batch_chart_names();

// Draws the charts into the folder and writes the report; throws std::runtime_error when a file
// cannot be written.
void make_batch_pictures(const BatchPictureRequest& request, const std::vector<int32_t>& sizes);

}  // namespace zentrel
