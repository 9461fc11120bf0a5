#pragma once

// A run's years with a scenario: run_years (model/yearly_cycle.h) with the scenario's step before
// and after each year. A year is the year's draws (environmental variation, catastrophe),
// REPRODUCTION, SURVIVAL, harvest, supplementation, then `year_end(year, size)` with the size at
// its end. A batch whose scenario is off calls run_years itself, so its years stay as they are.

#include <cstdint>

#include "model/rates.h"
#include "model/yearly_cycle.h"
#include "scenario/scenario_year.h"

namespace zentrel {

template <class Source, class YearEnd>
void run_scenario_years(SimulationState& state, Source& source, YearRates& rates,
                        ScenarioYear& scenario, YearEnd&& year_end) {
  for (int year = 1; year <= MAX_YEARS; ++year) {
    const YearMaxima maxima = scenario.begin_year();
    if (maxima.as_parameters) {
      REPRODUCTION(state, source, rates);
      SURVIVAL(state, source, rates);
    } else {
      // Maxima of this year only: each rate is evaluated once, at the size the year meets.
      REPRODUCTION(state, source, [&state, &maxima](int32_t n) {
        return birth_threshold(RATE(maxima.rmax, state.ALPHAR, state.BETAR, n));
      });
      SURVIVAL(state, source, [&state, &maxima](int32_t n) {
        return survival_threshold(RATE(maxima.smax, state.ALPHAS, state.BETAS, n));
      });
    }
    scenario.end_year(year, state);
    year_end(year, state.POPULATIONSIZE);
  }
}

}  // namespace zentrel
