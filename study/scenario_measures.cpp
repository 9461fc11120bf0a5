/*
 * Turns one batch's tally and end-of-year sizes into the figures a study reports. The two scenario
 * figures are set only when at least one run exists; the sizes are then walked run by run through
 * a GrowthTally, which yields the growth rate's mean and spread.
 */
#include "study/scenario_measures.h"

#include "batch/growth_tally.h"
#include "model/year_array.h"

namespace zentrel {

ScenarioMeasures scenario_measures(const ScenarioTally& tally, std::span<const int32_t> sizes,
                                   int32_t n_ini,
                                   const std::optional<ProjectionFigures>& projection) {
  ScenarioMeasures measures;
  const std::size_t runs = sizes.size() / MAX_YEARS;
  // A batch without a scenario counts no year: it has had no catastrophe and no shortfall.
  if (runs > 0) {
    measures.catastrophe_year_share =
        tally.years == 0
            ? 0.0
            : static_cast<double>(tally.catastrophe_years) / static_cast<double>(tally.years);
    measures.harvest_shortfall_mean =
        static_cast<double>(tally.harvest_shortfall) / static_cast<double>(runs);
  }
  GrowthTally growth;
  for (std::size_t run = 0; run < runs; ++run) {
    // Each run starts again from N_INI, so the last size of one run is not paired with the first
    // size of the next.
    int64_t before = n_ini;
    for (int year = 1; year <= MAX_YEARS; ++year) {
      const int64_t after = sizes[run * MAX_YEARS + year - 1];
      growth.add(before, after);
      before = after;
    }
  }
  measures.r_stochastic = growth.mean();
  measures.r_stochastic_sd = growth.sd();
  measures.projection = projection;
  return measures;
}

}  // namespace zentrel
