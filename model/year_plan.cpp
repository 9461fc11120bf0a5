#include "model/year_plan.h"

#include "model/population.h"

namespace zentrel {

void YearPlan::start_run(const SimulationState& state) {
  columns_.clear();
  columns_.add_founders(0, state.POPULATION.size());
}

void YearPlan::run_point(YearPoint point, YearContext& context) {
  for (YearStep* step : steps_[static_cast<int>(point)]) step->run(context);
}

YearMaxima YearPlan::before_reproduction(int year, SimulationState& state) {
  ++years_;
  maxima_ = YearMaxima{state.SURV_PROB, state.REP_PROB, true};
  YearContext context{year, maxima_, state, columns_};
  run_point(YearPoint::BeforeReproduction, context);
  return maxima_;
}

void YearPlan::after_survival(int year, SimulationState& state) {
  YearContext context{year, maxima_, state, columns_};
  run_point(YearPoint::AfterSurvival, context);
  if (!context.population_changed) return;
  state.POPULATIONSIZE = state.POPULATION.size();
  state.MALES_AVAILABLE = has_mature_male(state.POPULATION) ? "yes" : "no";
}

}  // namespace zentrel
