#include "study/study_plan.h"

#include "batch/scenario_line.h"
#include "scenario/force.h"

namespace zentrel {

void set_scenarios(StudyPlan& plan, std::vector<ScenarioTexts> scenarios) {
  plan.scenarios = std::move(scenarios);
  plan.shown_scenario = shown_scenario_columns(plan.scenarios);
}

bool shows_scenario_column(const StudyPlan& plan, std::size_t i) {
  if (!plan.has_scenario()) return false;
  if (i < plan.shown_scenario.size()) return plan.shown_scenario[i];
  return !force_module(kScenario[i].group)->own_columns;
}

SetBatchResult run_plan_batch(SimulationState& simulation, const StudyPlan& plan, int64_t k,
                              BatchControl control) {
  return run_set_batch(simulation, plan.texts_of(k), plan.seed_of(k), control,
                       set_scenario(plan, plan.set_of(k)));
}

}  // namespace zentrel
