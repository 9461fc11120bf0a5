#include "scenario/batch_forces.h"

#include "scenario/force.h"

namespace zentrel {

BatchForces::BatchForces(const ScenarioSettings& settings, const SimulationState& parameters,
                         uint64_t seed)
    : stream_(seed) {
  ForceSetUp set_up(settings, parameters, stream_, tally_, plan_);
  for (const ForceModule* module : force_modules())
    if (module->acts(settings)) module->add(set_up);
  steps_ = set_up.take_steps();
  columns_ = set_up.take_columns();
}

ScenarioTally BatchForces::tally() const {
  ScenarioTally tally = tally_;
  tally.years = plan_.years();
  return tally;
}

}  // namespace zentrel
