/*
 * Copies a finished batch's figures into a BatchReport and works out the sections its settings
 * call for. The report keeps the batch's state and scenario pointers, so what they point at must
 * outlive it.
 */
#include "study_output/batch_report.h"

#include "study/batch_projection.h"

namespace zentrel {

bool summary_has_projection(const ScenarioSettings& scenario, bool projection_asked) {
  return !scenario.is_off() || projection_asked;
}

BatchReport batch_report(const FinishedBatch& batch) {
  BatchReport report;
  report.seed = batch.seed;
  report.state = batch.state;
  report.parameters_read = batch.parameters_read;
  report.tally = batch.tally;
  report.results_file = batch.results_file;
  report.draws = batch.draws;
  report.error = batch.error;
  report.interrupted_by = batch.interrupted_by;
  // Default settings stand in for a null scenario, so the code below can use the reference without
  // a check.
  static const ScenarioSettings kOff;
  const ScenarioSettings& scenario = batch.scenario != nullptr ? *batch.scenario : kOff;
  if (!scenario.is_off()) {
    report.scenario = batch.scenario;
    report.scenario_tally = batch.state->scenario_tally;
  }
  if (summary_has_projection(scenario, batch.projection_asked)) {
    report.projection = batch_projection(batch.state->simulation, scenario, batch.parameters_read);
    report.growth = batch.growth;
    report.growth_by_year = batch.growth_by_year;
  }
  if (batch.criterion.wanted() && batch.run_sizes != nullptr) {
    std::optional<ProjectionFigures> projection = report.projection;
    // Without a generation length in the request, the criterion takes a projection. One made just
    // for this stays local, so the summary does not gain a projection section nobody asked for.
    if (!projection && !batch.criterion.generation_length)
      projection = batch_projection(batch.state->simulation, scenario, batch.parameters_read);
    report.criterion =
        criterion_of_runs(batch.criterion, *batch.run_sizes, projection, scenario.years);
  }
  return report;
}

}  // namespace zentrel
