#pragma once

// The measures of a study's rows and of zentrel-batch's summary, each described once: the
// tables' columns, the units object, the report's headings, the chart axes, the batch's summary
// and the ranking are made from this table (read through study/measure_columns.h).

#include <array>
#include <cstddef>
#include <string_view>

namespace zentrel {

enum class Measure : int {
  kRuns,
  kExtinctRuns,
  kExtinction,
  kMedianTimeToExtinction,
  kYearsToExtinctionMean,
  kYearsToExtinctionMedian,
  kQuasiExtinction,
  kMinimumAbundance,
  kFinalMean,
  kFinalSd,
  kFinalQ05,
  kFinalQ25,
  kFinalQ50,
  kFinalQ75,
  kFinalQ95,
  kCatastropheYearShare,
  kHarvestShortfallMean,
  kRStochastic,
  kRStochasticSd,
  kDetLambda,
  kDetR,
  kDetR0,
  kDetGenerationTime,
  kDetNEquilibrium,
  // The year curves.
  kYearMean,
  kYearQ05,
  kYearQ25,
  kYearQ50,
  kYearQ75,
  kYearQ95,
  kExtinctBy,
  kQuasiExtinctBy,
};

// The 95% interval whose ends follow a measure's column as <stem>_low and <stem>_high.
enum class MeasureInterval { kNone, kWilson, kNormal };

// In a column of a measure per quasi-extinction threshold, this stands for the threshold.
inline constexpr char kThresholdMark = '#';

struct MeasureDescription {
  Measure measure;
  std::string_view column;   // its column and JSON key; "quasi_#": one per threshold
  std::string_view unit;     // in the plain words of the units object
  std::string_view heading;  // the report's words; empty: the column is its own heading
  MeasureInterval interval = MeasureInterval::kNone;
  std::string_view interval_stem = {};     // of the interval's columns, when not the column
  std::string_view interval_heading = {};  // the stem's words, when not the heading
  std::string_view axis_title = {};        // a chart axis that shows it
  std::string_view summary_label = {};     // zentrel-batch's text summary; empty: the column
  bool ranked = false;                     // the ranking of a Latin hypercube study uses it
};

inline constexpr std::array<MeasureDescription, 32> kMeasures{{
    {Measure::kRuns, "runs", "count", "runs"},
    {Measure::kExtinctRuns,
     "extinct_runs",
     "count",
     "runs that died out",
     MeasureInterval::kNone,
     {},
     {},
     {},
     "extinct runs"},
    {Measure::kExtinction,
     "p_extinct",
     "probability",
     "P(extinction within 100 years)",
     MeasureInterval::kWilson,
     {},
     {},
     "probability of extinction in 100 years",
     {},
     true},
    {Measure::kMedianTimeToExtinction, "median_time_to_extinction", "years",
     "median time to extinction, over all runs (years)"},
    {Measure::kYearsToExtinctionMean, "years_to_extinction_mean_if_extinct", "years",
     "mean year of extinction, of the runs that died out"},
    {Measure::kYearsToExtinctionMedian, "years_to_extinction_median_if_extinct", "years",
     "median year of extinction, of the runs that died out"},
    {Measure::kQuasiExtinction, "quasi_#", "probability", "P(quasi-extinction, below #)",
     MeasureInterval::kWilson},
    {Measure::kMinimumAbundance,
     "min_abundance_mean",
     "animals",
     "mean smallest size (animals)",
     MeasureInterval::kNormal,
     "min_abundance",
     "mean smallest size",
     {},
     {},
     true},
    {Measure::kFinalMean,
     "final_mean",
     "animals",
     "mean size after year 100 (animals)",
     MeasureInterval::kNone,
     {},
     {},
     {},
     {},
     true},
    {Measure::kFinalSd, "final_sd", "animals", "standard deviation of the size after year 100"},
    {Measure::kFinalQ05, "final_q05", "animals", "size after year 100, 5% quantile"},
    {Measure::kFinalQ25, "final_q25", "animals", "size after year 100, 25% quantile"},
    {Measure::kFinalQ50, "final_q50", "animals", "size after year 100, median"},
    {Measure::kFinalQ75, "final_q75", "animals", "size after year 100, 75% quantile"},
    {Measure::kFinalQ95, "final_q95", "animals", "size after year 100, 95% quantile"},
    {Measure::kCatastropheYearShare,
     "catastrophe_year_share",
     "share of years",
     "share of years with a catastrophe",
     MeasureInterval::kNone,
     {},
     {},
     {},
     "catastrophe year share"},
    {Measure::kHarvestShortfallMean,
     "harvest_shortfall_mean",
     "animals",
     "mean harvest shortfall (animals)",
     MeasureInterval::kNone,
     {},
     {},
     {},
     "mean harvest shortfall"},
    {Measure::kRStochastic, "r_stochastic", "per year", "stochastic growth rate r (per year)"},
    {Measure::kRStochasticSd, "r_stochastic_sd", "per year",
     "standard deviation of the yearly growth rate"},
    {Measure::kDetLambda, "det_lambda", "ratio per year", "deterministic growth per year (lambda)"},
    {Measure::kDetR, "det_r", "per year", "deterministic growth rate r (per year)"},
    {Measure::kDetR0, "det_r0", "ratio", "net reproductive rate R0"},
    {Measure::kDetGenerationTime, "det_generation_time", "years", "generation time (years)"},
    {Measure::kDetNEquilibrium, "det_n_equilibrium", "animals", "equilibrium size (animals)"},
    {Measure::kYearMean,
     "mean",
     "animals",
     {},
     MeasureInterval::kNone,
     {},
     {},
     "population size (animals)"},
    {Measure::kYearQ05, "q05", "animals", {}},
    {Measure::kYearQ25, "q25", "animals", {}},
    {Measure::kYearQ50, "q50", "animals", {}},
    {Measure::kYearQ75, "q75", "animals", {}},
    {Measure::kYearQ95, "q95", "animals", {}},
    {Measure::kExtinctBy,
     "p_extinct_by",
     "probability",
     {},
     MeasureInterval::kWilson,
     {},
     {},
     "probability of extinction by that year"},
    {Measure::kQuasiExtinctBy, "quasi_#_by", "probability", {}, MeasureInterval::kWilson},
}};

constexpr const MeasureDescription& describe(Measure measure) {
  for (const MeasureDescription& description : kMeasures)
    if (description.measure == measure) return description;
  return kMeasures.front();  // unreachable: the table describes every measure
}

constexpr bool in_enum_order() {
  for (std::size_t i = 0; i < kMeasures.size(); ++i)
    if (static_cast<std::size_t>(kMeasures[i].measure) != i) return false;
  return true;
}
static_assert(in_enum_order(), "each measure once, in the order of the enum");

// The measures the ranking uses, in the table's order.
inline constexpr std::size_t kRankedCount = [] {
  std::size_t n = 0;
  for (const MeasureDescription& description : kMeasures) n += description.ranked ? 1 : 0;
  return n;
}();
inline constexpr std::array<Measure, kRankedCount> kRankedMeasures = [] {
  std::array<Measure, kRankedCount> ranked{};
  std::size_t n = 0;
  for (const MeasureDescription& description : kMeasures)
    if (description.ranked) ranked[n++] = description.measure;
  return ranked;
}();

}  // namespace zentrel
