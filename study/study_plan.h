#pragma once

// What a study runs: parameter sets, each as `replicates` batches, in study order (set by set,
// replicates in turn), batch k seeded with batch_seed(seed, k); with common seeds, replicate r of
// every set takes the seed of replicate r of the baseline.

#include <cstdint>
#include <vector>

#include "batch/parameter_texts.h"
#include "batch/scenario_texts.h"
#include "model/simulation_state.h"
#include "study/risk_criterion.h"
#include "study/seeds.h"
#include "study/set_batch.h"

namespace zentrel {

struct StudyPlan {
  std::vector<ParameterTexts> sets;
  // Each set's scenario texts; empty when no set has a scenario (every set's is off).
  std::vector<ScenarioTexts> scenarios;
  // Whether the tables show each of the forces' parameters (shown_scenario_columns), in
  // kScenario's order, when some set has a scenario; set with the scenarios (set_scenarios).
  std::vector<bool> shown_scenario;
  // The tables carry the projection's columns: some set has a scenario, or they were asked for.
  bool projection = false;
  int32_t replicates = 1;
  uint64_t seed = 0;
  std::vector<int32_t> quasi_thresholds{10};
  CriterionRequest criterion;  // the criterion's columns, after all others, when wanted
  int64_t baseline = 0;        // the set every other is compared with, from 1; 0: none
  bool common_seeds = false;   // every set runs with the baseline's seeds
  // Each set's horizon (--years), taken out of its scenario texts, which keep the default; empty
  // when every set runs MAX_YEARS years.
  std::vector<int32_t> set_years;

  int64_t batches() const { return static_cast<int64_t>(sets.size()) * replicates; }
  // Batch k counts from 1; sets and replicates too.
  int64_t batch_of(int64_t set, int32_t replicate) const {
    return (set - 1) * replicates + replicate;
  }
  int64_t set_of(int64_t k) const { return (k - 1) / replicates + 1; }
  int32_t replicate_of(int64_t k) const { return static_cast<int32_t>((k - 1) % replicates) + 1; }
  const ParameterTexts& texts_of(int64_t k) const { return sets[set_of(k) - 1]; }
  // Batch k's seed: its own, or with common seeds that of the baseline's batch of its replicate.
  uint32_t seed_of(int64_t k) const {
    const int64_t seeded = common_seeds && baseline > 0 ? batch_of(baseline, replicate_of(k)) : k;
    return batch_seed(seed, static_cast<uint64_t>(seeded));
  }
  bool has_scenario() const { return !scenarios.empty(); }
  int32_t years_of_set(int64_t set) const {
    return set_years.empty() ? MAX_YEARS : set_years[static_cast<std::size_t>(set - 1)];
  }
  // Whether each batch works out the projection's figures: for their columns, or for the
  // criterion's G when it is not given.
  bool runs_projection() const {
    return projection || (criterion.wanted() && !criterion.generation_length);
  }
  // Set `set` (from 1)'s scenario texts, or null when no set has a scenario.
  const ScenarioTexts* scenario_of_set(int64_t set) const {
    return scenarios.empty() ? nullptr : &scenarios[set - 1];
  }
};

// Gives the plan its sets' scenario texts (none: every set's scenario is off) and the columns its
// tables show of them. Each set's horizon goes to set_years, its text back to the default; when
// that leaves only default texts, the plan has no scenario.
void set_scenarios(StudyPlan& plan, std::vector<ScenarioTexts> scenarios);

// The horizon's place among the scenario texts.
inline constexpr std::size_t kYearsIndex = scenario_index("years");

// Whether the plan's tables show the column of kScenario[i].
bool shows_scenario_column(const StudyPlan& plan, std::size_t i);

// Whether they show force measure k (force_measures()): with a scenario, a force's measure where
// its columns show (batch/scenario_line.h).
bool shows_force_measure(const StudyPlan& plan, std::size_t k);

// What set `set` (from 1) adds to its batches: its scenario as read (the plan's scenarios were
// checked when it was made), and the projection when the plan asks for it.
inline SetScenario set_scenario(const StudyPlan& plan, int64_t set) {
  SetScenario scenario;
  scenario.projection = plan.runs_projection();
  if (const ScenarioTexts* texts = plan.scenario_of_set(set))
    (void)read_scenario_texts(scenario.settings, *texts);
  scenario.settings.years = plan.years_of_set(set);
  return scenario;
}

// Batch k of the plan, run on `simulation` with its seed, texts and scenario: the one way a
// study, its shards and its charts run a batch, so that each gives the same runs.
SetBatchResult run_plan_batch(SimulationState& simulation, const StudyPlan& plan, int64_t k,
                              BatchControl control = {});

}  // namespace zentrel
