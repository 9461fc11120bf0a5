/*
 * Splits each set's horizon from its forces, decides which scenario columns and measures the
 * tables show, and runs single batches. set_scenarios comes first, as the column tests read what
 * it stores. run_plan_batch joins horizon and forces again through set_scenario.
 */
#include "study/study_plan.h"

#include <algorithm>

#include "batch/scenario_line.h"
#include "scenario/force.h"

namespace zentrel {

void set_scenarios(StudyPlan& plan, std::vector<ScenarioTexts> scenarios) {
  // The horizon is not a force: a study whose sets differ only in it has no scenario columns.
  plan.set_years.clear();
  const std::string off(kScenario[kYearsIndex].default_text);
  bool horizon_given = false;
  for (const ScenarioTexts& texts : scenarios)
    horizon_given = horizon_given || texts[kYearsIndex] != off;
  if (horizon_given) {
    for (ScenarioTexts& texts : scenarios) {
      ScenarioSettings settings;
      (void)read_scenario_text(settings, kScenario[kYearsIndex], texts[kYearsIndex]);
      // Sets at the default horizon get an entry too, since years_of_set indexes by set.
      plan.set_years.push_back(settings.years);
      texts[kYearsIndex] = off;
    }
    const bool rest_given =
        std::any_of(scenarios.begin(), scenarios.end(),
                    [](const ScenarioTexts& texts) { return scenario_given(texts); });
    if (!rest_given) scenarios.clear();
  }
  plan.scenarios = std::move(scenarios);
  plan.shown_scenario = shown_scenario_columns(plan.scenarios);
}

bool shows_scenario_column(const StudyPlan& plan, std::size_t i) {
  if (!plan.has_scenario()) return false;
  if (i < plan.shown_scenario.size()) return plan.shown_scenario[i];
  // With no flag stored for i, the column shows unless its force has own_columns set.
  return !force_module(kScenario[i].group)->own_columns;
}

bool shows_force_measure(const StudyPlan& plan, std::size_t k) {
  if (!plan.has_scenario()) return false;
  // Filled column by column, since plan.shown_scenario may be shorter than kScenario.
  std::vector<bool> shown(kScenario.size());
  for (std::size_t i = 0; i < kScenario.size(); ++i) shown[i] = shows_scenario_column(plan, i);
  return shows_force_measure(shown, k);
}

SetBatchResult run_plan_batch(SimulationState& simulation, const StudyPlan& plan, int64_t k,
                              BatchControl control) {
  // With 3 replicates, batch 5 is replicate 2 of set 2; common seeds with baseline 1 give it batch
  // 2's seed.
  return run_set_batch(simulation, plan.texts_of(k), plan.seed_of(k), control,
                       set_scenario(plan, plan.set_of(k)));
}

}  // namespace zentrel
