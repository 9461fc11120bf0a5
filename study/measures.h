#pragma once

// What a viability analysis reports of a set of runs, from the end-of-year sizes of every run.
// Years are the end-of-year sizes of years 1 to the horizon Y (100 unless --years sets it; 100
// below); year 0, the initial size, counts in none of these measures.
//   extinct run                     size 0 after year 100 (an empty population stays empty)
//   extinct by year y               size 0 at the end of year y or earlier
//   median time to extinction       over ALL runs: the first year y (1 to 100) by which at least
//                                   half of the runs are extinct; none when fewer than half are
//                                   extinct after year 100
//   years to extinction if extinct  among extinct runs only, the first year whose end-of-year
//                                   size is 0 (their mean and median)
//   quasi-extinction at T           some end-of-year size in years 1 to 100 strictly below T
//   minimum abundance               the smallest end-of-year size in years 1 to 100; its 95%
//                                   interval is mean -+ kZ975 se, the low end clipped at 0
//   final size                      the size after year 100

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/year_array.h"
#include "scenario/scenario_tally.h"
#include "stats/statistics.h"

namespace zentrel {

struct Proportion {
  int64_t count = 0;
  std::optional<double> share;  // none without runs
  std::optional<Interval> interval_95;
};

// `count` of `runs`, with the share and its Wilson 95% interval.
Proportion proportion(int64_t count, int64_t runs);

inline constexpr std::array<int, 5> kFinalQuantiles{5, 25, 50, 75, 95};  // percent

struct SetMeasures {
  int64_t runs = 0;
  Proportion extinction;
  std::optional<int> median_time_to_extinction;  // over all runs
  std::optional<double> years_to_extinction_mean_if_extinct;
  std::optional<double> years_to_extinction_median_if_extinct;
  std::vector<Proportion> quasi_extinction;  // one per threshold, in their order
  std::optional<MeanAndSpread> minimum_abundance;
  std::optional<MeanAndSpread> final_size;
  std::array<std::optional<double>, kFinalQuantiles.size()> final_quantiles;
  // The females and males after the last year, summed over the runs (extinct ones add 0): not
  // in the sizes, the batch counts them (SetBatchResult).
  int64_t final_females = 0;
  int64_t final_males = 0;
};

// A sum over `runs` runs as their mean; none without runs.
std::optional<double> mean_per_run(int64_t sum, int64_t runs);

// `sizes` holds whole runs, `years` end-of-year sizes each.
SetMeasures measure_runs(std::span<const int32_t> sizes, std::span<const int32_t> thresholds,
                         int years = MAX_YEARS);

// The first year by which at least half of `runs` are extinct, from the extinction years of the
// extinct runs (in any order); none without runs or when fewer than half died out.
std::optional<int> median_time_to_extinction(std::vector<int32_t> extinction_years, int64_t runs);

// The measures of each year y = 0 to the horizon over the runs: entry y is year y.
struct YearCurve {
  std::optional<double> mean;
  std::optional<double> q05, q25, q50, q75, q95;  // quantiles of the size
  Proportion extinct_by;                          // runs extinct by the end of year y
  std::vector<Proportion> quasi_extinct_by;       // per threshold: below it in years 1..y
  // With genetics, the means over the runs alive at the end of year y; the loci's with loci.
  std::optional<double> gene_diversity, inbreeding, alleles;
};

inline constexpr int kCurveYears = MAX_YEARS + 1;  // years 0 to 100, at the default horizon

// Year 0 holds the initial size `n_ini` of every run, and no run extinct or below a threshold
// (year 0 does not count); without runs every value is empty. `years` + 1 entries.
std::vector<YearCurve> year_curves(std::span<const int32_t> sizes, int32_t n_ini,
                                   std::span<const int32_t> thresholds, int years = MAX_YEARS);

// Puts genetics' yearly means (scenario/scenario_tally.h) in the curves, year by year.
void add_genetic_curves(std::span<YearCurve> curves, std::span<const GeneticYearSums> years);

}  // namespace zentrel
