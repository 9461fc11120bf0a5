#include "batch/life_history.h"

#include "projection/projection_figures.h"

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
  return rates;
}

}  // namespace zentrel
