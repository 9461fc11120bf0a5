/*
 * Translates a simulation's parameters and its scenario into the inputs of a projection: the
 * yearly rates and the population it starts from. Both functions only read their arguments and
 * return new values. The scenario's projection factors enter the density rates and are also kept
 * beside them in the result.
 */
#include "batch/life_history.h"

#include <algorithm>

namespace zentrel {

LifeHistoryRates life_history_rates(const SimulationState& state,
                                    const ScenarioSettings& scenario) {
  const ProjectionFactors factors = scenario.projection_factors();
  LifeHistoryRates rates{.density =
                             state_density_rates(state, factors.survival, factors.reproduction)};
  rates.male_share = scenario.sex_ratio;
  rates.breeding_age_females = scenario.breeding_age_females;
  rates.breeding_age_males = scenario.breeding_age_males;
  rates.capacity = scenario.capacity;
  rates.smax_females = scenario.smax_females;
  rates.smax_males = scenario.smax_males;
  rates.rmax_by_age = scenario.rmax_by_age;
  // The mean litter is in the matrix; a male's cap of litters and the breeding pool are not.
  rates.young_per_litter = scenario.litter.mean();
  rates.survival_factor = factors.survival;
  rates.reproduction_factor = factors.reproduction;
  return rates;
}

ProjectedStart projected_start(const SimulationState& state, const ScenarioSettings& scenario) {
  ProjectedStart start;
  // A start that is neither stable nor read from a file keeps the default kind of ProjectedStart
  // and returns without numbers.
  if (scenario.initial_ages.is_stable()) start.kind = ProjectedStart::Kind::kStable;
  if (!scenario.initial_ages.is_file()) return start;
  start.kind = ProjectedStart::Kind::kNumbers;
  const StartCounts& counts = scenario.initial_ages.counts;
  // Both vectors get MAX_AGE + 2 entries, or more if the counts reach further: with MAX_AGE 10,
  // counts of 5 ages give 12 entries, and counts of 15 give 15. The inner max keeps the size at
  // least 1.
  const std::size_t ages =
      std::max(counts.females.size(), static_cast<std::size_t>(std::max(state.MAX_AGE + 2, 1)));
  start.numbers =
      ExpectedPopulation{std::vector<double>(ages, 0.0), std::vector<double>(ages, 0.0), false};
  // The females' length bounds both copies, so the males' counts must be at least as long. Ages
  // beyond the counts stay at zero.
  for (std::size_t age = 0; age < counts.females.size(); ++age) {
    start.numbers.females[age] = counts.females[age];
    start.numbers.males[age] = counts.males[age];
  }
  return start;
}

}  // namespace zentrel
