#pragma once

// The forces of one batch: the year plan its runs use, with the steps of every force that acts
// (scenario/force_list.h), the scenario's stream they draw from, and what they tally. One object
// per batch, its stream running on from run to run.
//
// Seeding: the stream is ScenarioStream(seed) with the batch's seed, for a batch of the window or
// of zentrel-batch the 32-bit clock reading its generator is seeded with (see scenario_stream.h),
// so that a batch replays from its seed alone and the model's generator draws as without forces.
//
// The draws of a year, in order: the year values (0, 1 or 2 normals, see year_variation.h), the
// catastrophe (one uniform when its probability is above 0), the harvested females, then the
// harvested males (see population_change.h). Every year draws its values and its catastrophe,
// whether or not animals are left.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/simulation_state.h"
#include "model/year_plan.h"
#include "scenario/scenario_settings.h"
#include "scenario/scenario_stream.h"
#include "scenario/scenario_tally.h"

namespace zentrel {
class PedigreeColumn;
class PedigreeSink;
}  // namespace zentrel

namespace zentrel {

class BatchForces {
 public:
  // `parameters` as the batch read them; the settings must pass scenario_problem with them. With
  // `pedigree` and genetics acting, the runs' animals go to it (scenario/pedigree_column.h).
  BatchForces(const ScenarioSettings& settings, const SimulationState& parameters, uint64_t seed,
              PedigreeSink* pedigree = nullptr);
  ~BatchForces();
  BatchForces(const BatchForces&) = delete;
  BatchForces& operator=(const BatchForces&) = delete;

  YearPlan& plan() { return plan_; }
  ScenarioTally tally() const;
  const ScenarioStream& stream() const { return stream_; }
  // A run's years are over.
  void end_run();

 private:
  ScenarioStream stream_;
  ScenarioTally tally_;
  YearPlan plan_;
  std::vector<std::unique_ptr<YearStep>> steps_;
  std::vector<std::unique_ptr<AnimalColumn>> columns_;
  std::unique_ptr<PedigreeColumn> pedigree_;
  std::unique_ptr<YearStep> pedigree_year_;
};

}  // namespace zentrel
