/*
 * Gathers a batch's measures from two sources: the tally's counts and sums give the force measures
 * and run values, while the year-end sizes are walked run by run to give the growth rates. The
 * projection's figures are passed through, and also go into the late growth rate. A separate
 * function lays them out as a fixed list of measures for a table.
 */
#include "study/scenario_measures.h"

#include "batch/growth_tally.h"
#include "model/year_array.h"
#include "scenario/force.h"
#include "study/late_growth.h"
#include "study/run_value_measures.h"

namespace zentrel {

namespace {

// Both counts are converted before the division, so that 1 of 4 gives 0.25 and not an integer 0.
double quotient(int64_t part, int64_t whole, Division division) {
  if (division == Division::kExtended)
    return static_cast<double>(static_cast<long double>(part) / static_cast<long double>(whole));
  return static_cast<double>(part) / static_cast<double>(whole);
}

}  // namespace

std::optional<double> force_measure_value(const ScenarioTally& tally, std::size_t k, int64_t runs,
                                          Division division) {
  const ForceMeasure& measure = *force_measures()[k];
  // A measure marked over_next is divided by the count stored right after its own, so the order of
  // the measures matters: counts of 12 and then 5 give 2.4. That mark wins over per_year, and
  // `runs` divides only when neither is set.
  const int64_t whole = measure.over_next  ? tally.counts[k + 1]
                        : measure.per_year ? tally.years
                                           : runs;
  if (whole <= 0) return std::nullopt;
  return quotient(tally.counts[k], whole, division);
}

// The five entries are there even for a null projection, only with empty values. The equilibrium
// size is read from the projection itself, so it can be present when the growth figures are not.
std::array<MeasureValue, 5> projection_values(const ProjectionFigures* projection) {
  // A pointer, not a copy: g++ 12 cannot follow a copied optional's payload.
  const DeterministicGrowth* growth =
      projection && projection->growth ? &*projection->growth : nullptr;
  const auto of_growth = [growth](auto member) -> std::optional<double> {
    if (growth == nullptr) return std::nullopt;
    return member(*growth);
  };
  return {{
      {Measure::kDetLambda, of_growth([](const auto& g) { return g.lambda; })},
      {Measure::kDetR, of_growth([](const auto& g) { return g.r; })},
      {Measure::kDetR0, of_growth([](const auto& g) { return g.r0; })},
      {Measure::kDetGenerationTime, of_growth([](const auto& g) { return g.generation_time; })},
      {Measure::kDetNEquilibrium, projection ? projection->n_equilibrium : std::nullopt},
  }};
}

ScenarioMeasures scenario_measures(const ScenarioTally& tally, std::span<const int32_t> sizes,
                                   int32_t n_ini,
                                   const std::optional<ProjectionFigures>& projection, int years) {
  ScenarioMeasures measures;
  const auto horizon = static_cast<std::size_t>(years);
  const std::size_t runs = sizes.size() / horizon;
  // A batch without a scenario counts no year: each force measure of its runs is 0.
  if (runs > 0)
    for (std::size_t k = 0; k < force_measures().size(); ++k)
      // A mean per event without an event (no litter) has no value.
      measures.force_values[k] =
          force_measures()[k]->over_next
              ? force_measure_value(tally, k, static_cast<int64_t>(runs))
              : force_measure_value(tally, k, static_cast<int64_t>(runs)).value_or(0.0);
  for (std::size_t k = 0; k < kRunValueCount; ++k)
    measures.run_values[k] = run_value_mean(tally.run_values[k]);
  GrowthTally growth;
  GrowthByYear by_year(years);
  for (std::size_t run = 0; run < runs; ++run) {
    // Starting again from n_ini keeps the last size of one run from being paired with the first of
    // the next. With n_ini 10, two years and sizes 12, 0, 9, 11, the pairs are 10 to 12, 12 to 0,
    // 10 to 9 and 9 to 11.
    int64_t before = n_ini;
    for (int year = 1; year <= years; ++year) {
      const int64_t after = sizes[run * horizon + static_cast<std::size_t>(year - 1)];
      growth.add(before, after);
      by_year.add(year, before, after);
      before = after;
    }
  }
  measures.r_stochastic = growth.mean();
  measures.r_stochastic_sd = growth.sd();
  measures.projection = projection;
  measures.r_stochastic_late = late_growth(by_year, projection ? &*projection : nullptr);
  return measures;
}

}  // namespace zentrel
