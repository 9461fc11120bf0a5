#include "scenario/batch_forces.h"

#include "scenario/force.h"

namespace zentrel {

BatchForces::BatchForces(const ScenarioSettings& settings, const SimulationState& parameters,
                         uint64_t seed)
    : stream_(seed) {
  ForceSetUp set_up(settings, parameters, stream_, tally_, plan_, seed);
  std::size_t first_count = 0;
  for (const ForceModule* module : force_modules()) {
    set_up.set_first_count(first_count);
    if (module->acts(settings)) module->add(set_up);
    first_count += module->measures.size();
  }
  steps_ = set_up.take_steps();
  columns_ = set_up.take_columns();
}

ScenarioTally BatchForces::tally() const {
  ScenarioTally tally = tally_;
  tally.years = plan_.years();
  return tally;
}

}  // namespace zentrel
