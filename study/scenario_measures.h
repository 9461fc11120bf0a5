#pragma once

// What a study reports of a batch's scenario and growth: the share of years with a catastrophe,
// the animals a harvest could not take, the stochastic growth rate of the runs and the
// deterministic projection's figures.

#include <cstdint>
#include <optional>
#include <span>

#include "projection/projection_figures.h"
#include "scenario/scenario_tally.h"

namespace zentrel {

struct ScenarioMeasures {
  std::optional<double> catastrophe_year_share;  // catastrophe years / years run
  std::optional<double> harvest_shortfall_mean;  // animals not taken, per run
  // ln(N_t / N_(t-1)) over runs and years where both sizes are above 0, a run starting at N_INI:
  // the mean and the sample standard deviation.
  std::optional<double> r_stochastic;
  std::optional<double> r_stochastic_sd;
  std::optional<ProjectionFigures> projection;
};

// `sizes` holds whole runs, MAX_YEARS end-of-year sizes each, every run starting from `n_ini`.
ScenarioMeasures scenario_measures(const ScenarioTally& tally, std::span<const int32_t> sizes,
                                   int32_t n_ini,
                                   const std::optional<ProjectionFigures>& projection);

}  // namespace zentrel
