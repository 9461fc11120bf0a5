#include "scenario/batch_forces.h"

#include "scenario/force.h"
#include "scenario/force_list.h"

namespace zentrel {

#define ZENTREL_DECLARE_FORCE(name) void add_##name##_force(ForceSetUp& set_up);
ZENTREL_FORCES(ZENTREL_DECLARE_FORCE)
#undef ZENTREL_DECLARE_FORCE

BatchForces::BatchForces(const ScenarioSettings& settings, const SimulationState& parameters,
                         uint64_t seed)
    : stream_(seed) {
  ForceSetUp set_up(settings, parameters, stream_, tally_, plan_);
#define ZENTREL_ADD_FORCE(name) add_##name##_force(set_up);
  ZENTREL_FORCES(ZENTREL_ADD_FORCE)
#undef ZENTREL_ADD_FORCE
  steps_ = set_up.take_steps();
  columns_ = set_up.take_columns();
}

ScenarioTally BatchForces::tally() const {
  ScenarioTally tally = tally_;
  tally.years = plan_.years();
  return tally;
}

}  // namespace zentrel
