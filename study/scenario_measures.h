#pragma once

// What a study reports of a batch's scenario and growth: the forces' own measures (such as the
// share of years with a catastrophe), the stochastic growth rate of the runs and the
// deterministic projection's figures.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "projection/projection_figures.h"
#include "scenario/scenario_tally.h"
#include "stats/statistics.h"
#include "study/measure_table.h"
#include "study/risk_criterion.h"

namespace zentrel {

struct ScenarioMeasures {
  // Each force measure's value, in the order of force_measures().
  std::array<std::optional<double>, kMostForceCounts> force_values{};
  // ln(N_t / N_(t-1)) over runs and years where both sizes are above 0, a run starting at N_INI:
  // the mean and the sample standard deviation.
  std::optional<double> r_stochastic;
  std::optional<double> r_stochastic_sd;
  std::optional<ProjectionFigures> projection;
  // The same mean over the years from two generations on (study/late_growth.h).
  std::optional<double> r_stochastic_late;
  // Each run value's mean over the runs that have one, in the order of RunValue.
  std::array<std::optional<MeanAndSpread>, kRunValueCount> run_values{};
  // The criterion on extinction risk, when the plan asks for it, with or without the rest.
  std::optional<CriterionMeasures> criterion;
};

// How a share is divided. A study divides in binary64; zentrel-batch's summary has always divided
// in extended precision and rounded the quotient to binary64, which differs in the last bit for
// about one quotient in 4000. Each keeps its own, so that neither output changes.
enum class Division { kBinary64, kExtended };

// Force measure k (in the order of force_measures()) of `tally`: its count over the years run or
// over `runs` runs, as the measure says; none without a year, or a run.
std::optional<double> force_measure_value(const ScenarioTally& tally, std::size_t k, int64_t runs,
                                          Division division = Division::kBinary64);

struct MeasureValue {
  Measure measure;
  std::optional<double> value;
};

// The projection's figures det_lambda to det_n_equilibrium in the table's order; all none
// without a projection, the growth figures none without them.
std::array<MeasureValue, 5> projection_values(const ProjectionFigures* projection);

// `sizes` holds whole runs, `years` end-of-year sizes each, every run starting from `n_ini`.
ScenarioMeasures scenario_measures(const ScenarioTally& tally, std::span<const int32_t> sizes,
                                   int32_t n_ini,
                                   const std::optional<ProjectionFigures>& projection,
                                   int years = MAX_YEARS);

}  // namespace zentrel
