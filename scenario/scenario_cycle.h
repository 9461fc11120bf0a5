#pragma once

// A run's years with a scenario: run_years (model/yearly_cycle.h) with the scenario's step before
// and after each year. A year is the year's draws (environmental variation, catastrophe),
// REPRODUCTION, SURVIVAL, harvest, supplementation, then `year_end(year, size)` with the size at
// its end. A batch whose scenario is off calls run_years itself, so its years stay as they are.

#include <cstdint>

#include "model/rate_denominators.h"
#include "model/rates.h"
#include "model/yearly_cycle.h"
#include "scenario/scenario_year.h"

namespace zentrel {

// The denominators of both rates with the batch's parameters, for the years with maxima of their
// own; shared by the batch's runs, as YearRates is.
struct ScenarioRates {
  explicit ScenarioRates(const SimulationState& state)
      : birth(state.ALPHAR, state.BETAR), survival(state.ALPHAS, state.BETAS) {}

  RateDenominators birth;
  RateDenominators survival;
};

template <class Source, class YearEnd>
void run_scenario_years(SimulationState& state, Source& source, YearRates& rates,
                        ScenarioRates& year_rates, ScenarioYear& scenario, YearEnd&& year_end) {
  for (int year = 1; year <= MAX_YEARS; ++year) {
    const YearMaxima maxima = scenario.begin_year();
    if (maxima.as_parameters) {
      REPRODUCTION(state, source, rates);
      SURVIVAL(state, source, rates);
    } else {
      // Maxima of this year only: RATE(maximum, alpha, beta, n) from the kept denominators.
      REPRODUCTION(state, source, [&year_rates, &maxima](int32_t n) {
        return birth_threshold(rate_from_denominator(maxima.rmax, year_rates.birth(n)));
      });
      SURVIVAL(state, source, [&year_rates, &maxima](int32_t n) {
        return survival_threshold(rate_from_denominator(maxima.smax, year_rates.survival(n)));
      });
    }
    scenario.end_year(year, state);
    year_end(year, state.POPULATIONSIZE);
  }
}

}  // namespace zentrel
