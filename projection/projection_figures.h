#pragma once

// The deterministic projection's figures for a parameter set: the growth figures of the female
// Leslie matrix at the mean rates at low density, and the size at which the projection with
// density dependence settles.

#include <optional>

#include "model/simulation_state.h"
#include "projection/expected_population.h"
#include "projection/leslie.h"

namespace zentrel {

// The most age classes the figures are worked out for: the eigenvalues of a dense matrix cost
// the cube of its size, and a larger MAX_AGE leaves every figure empty.
inline constexpr int32_t kMostProjectedMaxAge = 500;

struct ProjectionFigures {
  std::optional<DeterministicGrowth> growth;  // none past kMostProjectedMaxAge
  std::optional<double> n_equilibrium;        // none when it dies out or does not settle
};

// `rates` hold the mean rates: SMAX and RMAX each times its expected catastrophe factor. The
// growth figures take them at low density (rates.smax and rates.rmax themselves); the
// equilibrium starts from expected_start(n_ini).
ProjectionFigures projection_figures(const DensityRates& rates, double n_ini);

// The figures of a batch's parameters as read (`state`), its maxima each times its expected
// catastrophe factor (1 - p + p F).
ProjectionFigures state_projection(const SimulationState& state, double smax_factor,
                                   double rmax_factor);

}  // namespace zentrel
