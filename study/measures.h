#pragma once

// What a viability analysis reports of a set of runs, from the end-of-year sizes of every run.
//   extinct run            size 0 after year 100
//   years to extinction    the first year whose end-of-year size is 0, among extinct runs
//   quasi-extinction at T  some end-of-year size in years 1 to 100 below T
//   minimum abundance      the smallest end-of-year size in years 1 to 100
//   final size             the size after year 100

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stats/statistics.h"

namespace zentrel {

struct Proportion {
  int64_t count = 0;
  std::optional<double> share;  // none without runs
  std::optional<Interval> interval_95;
};

inline constexpr std::array<int, 5> kFinalQuantiles{5, 25, 50, 75, 95};  // percent

struct SetMeasures {
  int64_t runs = 0;
  Proportion extinction;
  std::optional<double> years_to_extinction_mean;
  std::optional<double> years_to_extinction_median;
  std::vector<Proportion> quasi_extinction;  // one per threshold, in their order
  std::optional<MeanAndSpread> minimum_abundance;
  std::optional<MeanAndSpread> final_size;
  std::array<std::optional<double>, kFinalQuantiles.size()> final_quantiles;
};

// `sizes` holds whole runs, MAX_YEARS end-of-year sizes each.
SetMeasures measure_runs(std::span<const int32_t> sizes, std::span<const int32_t> thresholds);

// The measures of each year y = 1 to 100 over the runs.
struct YearCurve {
  std::optional<double> mean;
  std::optional<double> q05, q25, q50, q75, q95;  // quantiles of the size
  std::optional<double> extinct_by;               // share of runs extinct by the end of year y
  std::vector<std::optional<double>> quasi_extinct_by;  // per threshold: below it in 1..y
};

std::vector<YearCurve> year_curves(std::span<const int32_t> sizes,
                                   std::span<const int32_t> thresholds);

}  // namespace zentrel
