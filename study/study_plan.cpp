#include "study/study_plan.h"

namespace zentrel {

SetBatchResult run_plan_batch(SimulationState& simulation, const StudyPlan& plan, int64_t k,
                              BatchControl control) {
  return run_set_batch(simulation, plan.texts_of(k), plan.seed_of(k), control,
                       set_scenario(plan, plan.set_of(k)));
}

}  // namespace zentrel
