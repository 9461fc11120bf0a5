/*
 * Starts a run's columns with its whole population as founders, and recounts size and mature males
 * after steps change it.
 */
#include "model/year_plan.h"

#include "model/population.h"

namespace zentrel {

void YearPlan::start_run(const SimulationState& state) {
  columns_.clear();
  columns_.add_founders(0, state.POPULATION.size());
}

void YearPlan::count_population(SimulationState& state) {
  state.POPULATIONSIZE = state.POPULATION.size();
  state.MALES_AVAILABLE = has_mature_male(state.POPULATION) ? "yes" : "no";
}

}  // namespace zentrel
