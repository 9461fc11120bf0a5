#pragma once

// The deterministic projection's figures for a parameter set: the growth figures of the life
// history's matrix at the mean rates at low density, its stable age-and-sex distribution, and the
// size at which the projection with density dependence settles.

#include <optional>

#include "model/simulation_state.h"
#include "projection/age_sex_matrix.h"
#include "projection/expected_population.h"
#include "projection/leslie.h"
#include "projection/life_history_rates.h"

namespace zentrel {

// The most age classes the figures are worked out for: the eigenvalues of a dense matrix cost
// the cube of its size, and a larger MAX_AGE leaves every figure empty.
inline constexpr int32_t kMostProjectedMaxAge = 500;

struct ProjectionFigures {
  std::optional<DeterministicGrowth> growth;      // none past kMostProjectedMaxAge
  std::optional<double> n_equilibrium;            // none when it dies out or does not settle
  std::optional<AgeSexDistribution> stable = {};  // none when lambda is 0
};

// Where the equilibrium's projection starts: the model's start (ages 0 to 9, all immature), the
// stable distribution, or numbers by age and sex.
struct ProjectedStart {
  enum class Kind { kUniform, kStable, kNumbers };
  Kind kind = Kind::kUniform;
  ExpectedPopulation numbers;  // for kNumbers
};

// `rates` hold the mean rates: the maxima each times its expected catastrophe factor. The growth
// figures take them at low density (the maxima themselves); the equilibrium starts from `start`
// with n_ini animals (the stable start without a stable distribution has none).
ProjectionFigures projection_figures(const LifeHistoryRates& rates, double n_ini,
                                     const ProjectedStart& start = {});
// The model's own life history.
ProjectionFigures projection_figures(const DensityRates& rates, double n_ini);

// The density rates of a batch's parameters as read (`state`), its maxima each times its
// expected catastrophe factor (1 - p + p F).
DensityRates state_density_rates(const SimulationState& state, double smax_factor,
                                 double rmax_factor);

}  // namespace zentrel
