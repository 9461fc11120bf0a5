#pragma once

// A run's MAX_YEARS years with the steps of a batch's forces (model/year_plan.h): each year the
// steps before reproduction set the year's maxima, then REPRODUCTION and SURVIVAL, then the steps
// after survival, then `year_end(year, size)` with the size at the year's end. The window, every
// command and studies run their years here. A batch whose plan is empty runs run_years of
// model/yearly_cycle.h: the model's year alone, with its vector survival.

#include <cstdint>
#include <optional>

#include "model/rate_denominators.h"
#include "model/rates.h"
#include "model/year_plan.h"
#include "model/year_with_columns.h"
#include "model/yearly_cycle.h"

namespace zentrel {

// What a batch's runs learn of the rates, shared by all of them: the thresholds with the batch's
// maxima, and, for a plan whose steps change the maxima, the denominators of the rate rule.
struct BatchRates {
  BatchRates(const SimulationState& state, const YearPlan& plan) : thresholds(state) {
    if (!plan.empty()) {
      birth_denominators.emplace(state.ALPHAR, state.BETAR);
      survival_denominators.emplace(state.ALPHAS, state.BETAS);
    }
  }

  YearRates thresholds;
  std::optional<RateDenominators> birth_denominators;
  std::optional<RateDenominators> survival_denominators;
};

template <bool kWithColumns, class Source, class YearEnd>
[[gnu::flatten]] void run_planned_years(SimulationState& state, Source& source, BatchRates& rates,
                                        YearPlan& plan, YearEnd&& year_end) {
  AnimalColumns& columns = plan.columns();
  const auto model_year = [&](auto&& birth, auto&& survival) {
    if constexpr (kWithColumns) {
      REPRODUCTION(state, source, birth, columns);
      SURVIVAL(state, source, survival, columns);
    } else {
      REPRODUCTION(state, source, birth);
      SURVIVAL(state, source, survival);
    }
  };
  YearContext context = plan.context(state);
  for (int year = 1; year <= MAX_YEARS; ++year) {
    const YearMaxima maxima = plan.before_reproduction(context, year);
    if (maxima.as_parameters) {
      model_year(rates.thresholds.birth, rates.thresholds.survival);
    } else {
      // Maxima of this year only: RATE(maximum, alpha, beta, n) from the kept denominators.
      model_year(
          [&](int32_t n) {
            return birth_threshold(
                rate_from_denominator(maxima.rmax, (*rates.birth_denominators)(n)));
          },
          [&](int32_t n) {
            return survival_threshold(
                rate_from_denominator(maxima.smax, (*rates.survival_denominators)(n)));
          });
    }
    plan.after_survival(context);
    year_end(year, state.POPULATIONSIZE);
  }
}

template <class Source, class YearEnd>
void run_years(SimulationState& state, Source& source, BatchRates& rates, YearPlan& plan,
               YearEnd&& year_end) {
  if (plan.empty()) {
    run_years(state, source, rates.thresholds, year_end);
    return;
  }
  // The columns are chosen once for the run: with none, the model's own REPRODUCTION and SURVIVAL.
  if (plan.columns().empty())
    run_planned_years<false>(state, source, rates, plan, year_end);
  else
    run_planned_years<true>(state, source, rates, plan, year_end);
}

}  // namespace zentrel
