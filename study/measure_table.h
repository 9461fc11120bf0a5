/*
 * Holds the constant table of measures and checks and condenses it at compile time. An entry's
 * index equals its enum value, which a static_assert enforces, so a new measure needs its
 * enumerator, its entry at the same position and a larger array size together. Fields left out
 * take the defaults of MeasureDescription, which readers treat as instructions: an empty heading
 * means the column is its own heading, and no interval means no _low and _high columns. The list
 * of ranked measures is derived from the ranked flags, so changing a flag is all it takes to
 * change that list.
 */
#pragma once

// The measures of a study's rows and of zentrel-batch's summary, each described once: the
// tables' columns, the units object, the report's headings, the chart axes, the batch's summary
// and the ranking are made from this table (read through study/measure_columns.h).

#include <array>
#include <cstddef>
#include <string_view>

#include "study/measure_description.h"

namespace zentrel {

// In the order of the enum; the curves' measures have no heading (no report shows them).
inline constexpr std::array<MeasureDescription, 47> kMeasures{{
    {.measure = Measure::kRuns, .column = "runs", .unit = "count", .heading = "runs"},
    {.measure = Measure::kExtinctRuns,
     .column = "extinct_runs",
     .unit = "count",
     .heading = "runs that died out",
     .summary_label = "extinct runs"},
    {.measure = Measure::kExtinction,
     .column = "p_extinct",
     .unit = "probability",
     .heading = "P(extinction within 100 years)",
     .interval = MeasureInterval::kWilson,
     .axis_title = "probability of extinction in 100 years",
     .ranked = true},
    {.measure = Measure::kMedianTimeToExtinction,
     .column = "median_time_to_extinction",
     .unit = "years",
     .heading = "median time to extinction, over all runs (years)"},
    {.measure = Measure::kYearsToExtinctionMean,
     .column = "years_to_extinction_mean_if_extinct",
     .unit = "years",
     .heading = "mean year of extinction, of the runs that died out"},
    {.measure = Measure::kYearsToExtinctionMedian,
     .column = "years_to_extinction_median_if_extinct",
     .unit = "years",
     .heading = "median year of extinction, of the runs that died out"},
    {.measure = Measure::kQuasiExtinction,
     .column = "quasi_#",
     .unit = "probability",
     .heading = "P(quasi-extinction, below #)",
     .interval = MeasureInterval::kWilson},
    {.measure = Measure::kMinimumAbundance,
     .column = "min_abundance_mean",
     .unit = "animals",
     .heading = "mean smallest size (animals)",
     .interval = MeasureInterval::kNormal,
     .interval_stem = "min_abundance",
     .interval_heading = "mean smallest size",
     .ranked = true},
    {.measure = Measure::kFinalMean,
     .column = "final_mean",
     .unit = "animals",
     .heading = "mean size after year 100 (animals)",
     .ranked = true},
    {.measure = Measure::kFinalSd,
     .column = "final_sd",
     .unit = "animals",
     .heading = "standard deviation of the size after year 100"},
    {.measure = Measure::kFinalQ05,
     .column = "final_q05",
     .unit = "animals",
     .heading = "size after year 100, 5% quantile"},
    {.measure = Measure::kFinalQ25,
     .column = "final_q25",
     .unit = "animals",
     .heading = "size after year 100, 25% quantile"},
    {.measure = Measure::kFinalQ50,
     .column = "final_q50",
     .unit = "animals",
     .heading = "size after year 100, median"},
    {.measure = Measure::kFinalQ75,
     .column = "final_q75",
     .unit = "animals",
     .heading = "size after year 100, 75% quantile"},
    {.measure = Measure::kFinalQ95,
     .column = "final_q95",
     .unit = "animals",
     .heading = "size after year 100, 95% quantile"},
    {.measure = Measure::kForceMeasures, .column = "", .unit = ""},
    {.measure = Measure::kRStochastic,
     .column = "r_stochastic",
     .unit = "per year",
     .heading = "stochastic growth rate r (per year)"},
    {.measure = Measure::kRStochasticSd,
     .column = "r_stochastic_sd",
     .unit = "per year",
     .heading = "standard deviation of the yearly growth rate"},
    {.measure = Measure::kDetLambda,
     .column = "det_lambda",
     .unit = "ratio per year",
     .heading = "deterministic growth per year (lambda)"},
    {.measure = Measure::kDetR,
     .column = "det_r",
     .unit = "per year",
     .heading = "deterministic growth rate r (per year)"},
    {.measure = Measure::kDetR0,
     .column = "det_r0",
     .unit = "ratio",
     .heading = "net reproductive rate R0"},
    {.measure = Measure::kDetGenerationTime,
     .column = "det_generation_time",
     .unit = "years",
     .heading = "generation time (years)"},
    {.measure = Measure::kDetNEquilibrium,
     .column = "det_n_equilibrium",
     .unit = "animals",
     .heading = "equilibrium size (animals)"},
    {.measure = Measure::kRStochasticLate,
     .column = "r_stochastic_late",
     .unit = "per year",
     .heading = "stochastic growth rate r after two generations (per year)"},
    {.measure = Measure::kFinalFemales,
     .column = "mean_final_females",
     .unit = "animals",
     .heading = "mean number of females after the last year (animals)",
     .summary_label = "mean final females"},
    {.measure = Measure::kFinalMales,
     .column = "mean_final_males",
     .unit = "animals",
     .heading = "mean number of males after the last year (animals)",
     .summary_label = "mean final males"},
    {.measure = Measure::kGeneDiversity,
     .column = "gene_diversity",
     .unit = "probability",
     .heading = "gene diversity after the last year, mean over the runs alive",
     .interval = MeasureInterval::kStudent,
     .interval_heading = "gene diversity after the last year",
     .summary_label = "gene diversity",
     .meaning = "gene diversity 1 - sum p^2 at the neutral loci after the last year, mean over "
                "the runs alive then (--loci)"},
    {.measure = Measure::kGeneDiversityRetained,
     .column = "gene_diversity_retained",
     .unit = "ratio",
     .heading = "share of the founders' gene diversity kept, mean over the runs alive",
     .interval = MeasureInterval::kStudent,
     .interval_heading = "share of the founders' gene diversity kept",
     .summary_label = "gene diversity retained",
     .meaning = "gene diversity after the last year over the founders' at the start, mean over "
                "the runs alive then (--loci)"},
    {.measure = Measure::kInbreedingMean,
     .column = "inbreeding_mean",
     .unit = "probability",
     .heading = "mean inbreeding F of the living after the last year, mean over the runs alive",
     .interval = MeasureInterval::kStudent,
     .interval_heading = "mean inbreeding F after the last year",
     .summary_label = "inbreeding mean",
     .meaning = "mean inbreeding F of the living after the last year, mean over the runs alive "
                "then (--genetics)"},
    {.measure = Measure::kAllelesMean,
     .column = "alleles_mean",
     .unit = "count",
     .heading = "alleles per locus after the last year, mean over the runs alive",
     .interval = MeasureInterval::kStudent,
     .interval_heading = "alleles per locus after the last year",
     .summary_label = "alleles mean",
     .meaning = "alleles per neutral locus after the last year, mean over the runs alive then "
                "(--loci)"},
    {.measure = Measure::kGenerationLength,
     .column = "generation_length",
     .unit = "years",
     .heading = "generation length G of the criterion (years)",
     .meaning =
         "generation length G of the criterion: --generation-length, or det_generation_time"},
    {.measure = Measure::kExtinction3g,
     .column = "p_extinct_3g",
     .unit = "probability",
     .heading = "P(extinction by year max(10, ceil(3 G)))",
     .interval = MeasureInterval::kWilson},
    {.measure = Measure::kExtinction5g,
     .column = "p_extinct_5g",
     .unit = "probability",
     .heading = "P(extinction by year max(20, ceil(5 G)))",
     .interval = MeasureInterval::kWilson},
    {.measure = Measure::kExtinction100y,
     .column = "p_extinct_100y",
     .unit = "probability",
     .heading = "P(extinction by year 100)",
     .interval = MeasureInterval::kWilson},
    {.measure = Measure::kCriterionE,
     .column = "criterion_e",
     .unit = "category",
     .heading = "category of the extinction risk criterion (CR, EN, VU or none)"},
    {.measure = Measure::kCriterionERange,
     .column = "criterion_e_range",
     .unit = "category",
     .heading = "category of the estimates (those of the intervals' low and high ends)"},
    {.measure = Measure::kYearMean,
     .column = "mean",
     .unit = "animals",
     .axis_title = "population size (animals)",
     .meaning = "mean size at the end of the year"},
    {.measure = Measure::kYearQ05,
     .column = "q05",
     .unit = "animals",
     .meaning = "size at the end of the year, 5% quantile"},
    {.measure = Measure::kYearQ25,
     .column = "q25",
     .unit = "animals",
     .meaning = "size at the end of the year, 25% quantile"},
    {.measure = Measure::kYearQ50,
     .column = "q50",
     .unit = "animals",
     .meaning = "size at the end of the year, median"},
    {.measure = Measure::kYearQ75,
     .column = "q75",
     .unit = "animals",
     .meaning = "size at the end of the year, 75% quantile"},
    {.measure = Measure::kYearQ95,
     .column = "q95",
     .unit = "animals",
     .meaning = "size at the end of the year, 95% quantile"},
    {.measure = Measure::kExtinctBy,
     .column = "p_extinct_by",
     .unit = "probability",
     .interval = MeasureInterval::kWilson,
     .axis_title = "probability of extinction by that year",
     .meaning = "share of runs extinct by the end of the year"},
    {.measure = Measure::kQuasiExtinctBy,
     .column = "quasi_#_by",
     .unit = "probability",
     .interval = MeasureInterval::kWilson,
     .meaning = "share of runs below # at the end of some year from 1 to this one"},
    {.measure = Measure::kYearGeneDiversity,
     .column = "year_gene_diversity",
     .unit = "probability",
     .meaning = "gene diversity 1 - sum p^2 at the neutral loci at the end of the year, mean over "
                "the runs alive then (--loci)"},
    {.measure = Measure::kYearInbreeding,
     .column = "year_inbreeding_mean",
     .unit = "probability",
     .meaning = "mean inbreeding F of the living at the end of the year, mean over the runs alive "
                "then (--genetics)"},
    {.measure = Measure::kYearAlleles,
     .column = "year_alleles_mean",
     .unit = "count",
     .meaning = "alleles per neutral locus at the end of the year, mean over the runs alive then "
                "(--loci)"},
}};

// Looks a measure up by its enum value in the constant table, and can be used in constant
// expressions. The reference is to an element of kMeasures, so it stays valid for the whole
// program. For kForceMeasures it gives the placeholder with the empty column, whereas
// MeasureTable::describe works on the expanded table, where the forces' own entries have taken
// that place.
constexpr const MeasureDescription& describe(Measure measure) {
  // Searches by value instead of indexing, so the result does not depend on the order that
  // in_enum_order checks further down.
  for (const MeasureDescription& description : kMeasures)
    if (description.measure == measure) return description;
  // The function has to return a reference on every path. A value cast from outside the enum would
  // end here and get the entry of kRuns.
  return kMeasures.front();  // unreachable: the table describes every measure
}

// True when the entry at index i describes the enumerator with value i. This one comparison rules
// out swapped, repeated and left-out entries: if the entry of kExtinctRuns were missing, index 1
// would hold kExtinction, whose value is 2, and the check would fail there.
constexpr bool in_enum_order() {
  // It relies on the enumerators counting up from 0 without gaps, as they do while none of them is
  // given a value of its own.
  for (std::size_t i = 0; i < kMeasures.size(); ++i)
    if (static_cast<std::size_t>(kMeasures[i].measure) != i) return false;
  return true;
}
// Stops the build when an entry is out of place. It also notices an array size larger than the
// number of entries written: the spare elements at the end are zero-initialized, so their measure
// is kRuns with value 0, which does not match their index. A size too small for the entries is
// already an error in the initializer itself.
static_assert(in_enum_order(), "each measure once, in the order of the enum");

// The measures the ranking uses, in the table's order.
inline constexpr std::size_t kRankedCount = [] {
  // Counted in a pass of its own because the size of a std::array must be a constant before the
  // array can be filled. With the flags as set above, on p_extinct, min_abundance_mean and
  // final_mean, the result is 3.
  std::size_t n = 0;
  for (const MeasureDescription& description : kMeasures) n += description.ranked ? 1 : 0;
  return n;
}();
// Collects the flagged measures in a second pass over the table. As set above this gives
// kExtinction, kMinimumAbundance and kFinalMean, in that order, which is the table's order and not
// one of importance. The forces' measures cannot appear here: they join only when a MeasureTable
// is built at run time, and their entries are made there without the ranked flag.
inline constexpr std::array<Measure, kRankedCount> kRankedMeasures = [] {
  // The braces set each element to value 0, which is kRuns. An element the loop did not reach
  // would therefore pass for a real measure, so the count and this loop must agree.
  std::array<Measure, kRankedCount> ranked{};
  std::size_t n = 0;
  // The condition is the same flag that kRankedCount counts, so n ends exactly at the array's size
  // and ranked[n++] stays in range. If one condition is changed, the other has to change with it;
  // a write past the end would fail to compile, since this runs in a constant expression.
  for (const MeasureDescription& description : kMeasures)
    if (description.ranked) ranked[n++] = description.measure;
  return ranked;
}();

}  // namespace zentrel
