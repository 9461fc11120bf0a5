/*
 * Reduces one flat array of end-of-year sizes, stored run after run with a fixed number of years
 * each, to the figures a study reports. measure_runs cuts the array by run and summarises whole
 * histories, while year_curves cuts the same array by year and gives one entry per year, with year
 * 0 in front. Both turn their counts of runs into shares with intervals through proportion.
 * add_genetic_curves works on curves that already exist and fills the three fields year_curves
 * leaves empty.
 */
#include "study/measures.h"

#include <algorithm>
#include <numeric>

namespace zentrel {

namespace {

// Sorts its own copy, so the caller's vector keeps its order.
std::optional<double> median(std::vector<int32_t> values) {
  std::sort(values.begin(), values.end());
  return sorted_quantile(values, 50);
}

// A normal interval of a size reaches below 0 when the sizes are spread near 0; no size is.
std::optional<MeanAndSpread> clipped_at_zero(std::optional<MeanAndSpread> m) {
  if (m && m->interval_95) m->interval_95->low = std::max(0.0, m->interval_95->low);
  return m;
}

}  // namespace

std::optional<double> mean_per_run(int64_t sum, int64_t runs) {
  if (runs <= 0) return std::nullopt;
  // Where long double is wider than double, a sum beyond 2^53 is not rounded before the division.
  return static_cast<double>(static_cast<long double>(sum) / static_cast<long double>(runs));
}

Proportion proportion(int64_t count, int64_t runs) {
  Proportion p;
  p.count = count;
  if (runs > 0) p.share = static_cast<double>(count) / static_cast<double>(runs);
  p.interval_95 = wilson_interval_95(count, runs);
  return p;
}

// Taken by value because the selection below reorders the vector. With 5 runs, half is 3:
// extinction years 40, 12 and 77 give 77, while only two extinctions give none.
std::optional<int> median_time_to_extinction(std::vector<int32_t> extinction_years, int64_t runs) {
  // Extinct by year y: the runs whose extinction year is y or earlier. Half of the runs, rounded
  // up, are extinct first by the year of that many-th extinction.
  const auto half = static_cast<std::size_t>((runs + 1) / 2);
  // Without runs half would be 0 and half - 1 would wrap around, so this test must come before the
  // selection.
  if (runs <= 0 || extinction_years.size() < half) return std::nullopt;
  std::nth_element(extinction_years.begin(), extinction_years.begin() + (half - 1),
                   extinction_years.end());
  return extinction_years[half - 1];
}

SetMeasures measure_runs(std::span<const int32_t> sizes, std::span<const int32_t> thresholds,
                         int years) {
  // Must be above 0, as the number of runs comes from dividing by it.
  const auto horizon = static_cast<std::size_t>(years);
  const std::size_t runs = sizes.size() / horizon;
  std::vector<int32_t> extinction_years;
  std::vector<int32_t> minimums(runs);
  std::vector<int32_t> finals(runs);
  for (std::size_t r = 0; r < runs; ++r) {
    const std::span<const int32_t> run = sizes.subspan(r * horizon, horizon);
    minimums[r] = *std::min_element(run.begin(), run.end());
    finals[r] = run.back();
    // The last size alone tells whether the run died out, which relies on an empty population
    // staying empty.
    if (run.back() == 0) {
      const auto first_zero = std::find(run.begin(), run.end(), 0);
      // Index 0 holds year 1, hence the + 1: a first zero at index 11 is an extinction in year 12.
      extinction_years.push_back(static_cast<int32_t>(first_zero - run.begin()) + 1);
    }
  }

  SetMeasures m;
  m.runs = static_cast<int64_t>(runs);
  m.extinction = proportion(static_cast<int64_t>(extinction_years.size()), m.runs);
  m.median_time_to_extinction = median_time_to_extinction(extinction_years, m.runs);
  if (const auto years = mean_and_spread(extinction_years))
    m.years_to_extinction_mean_if_extinct = years->mean;
  m.years_to_extinction_median_if_extinct = median(extinction_years);
  for (const int32_t threshold : thresholds) {
    // A run was below the threshold in some year exactly when its minimum is, so one number per
    // run serves every threshold.
    const auto below = std::count_if(minimums.begin(), minimums.end(),
                                     [threshold](int32_t size) { return size < threshold; });
    m.quasi_extinction.push_back(proportion(below, m.runs));
  }
  m.minimum_abundance = clipped_at_zero(mean_and_spread(minimums));
  m.final_size = mean_and_spread(finals);
  // One sort serves all the final quantiles; finals is not needed in run order after this.
  std::sort(finals.begin(), finals.end());
  for (std::size_t k = 0; k < kFinalQuantiles.size(); ++k)
    m.final_quantiles[k] = sorted_quantile(finals, kFinalQuantiles[k]);
  return m;
}

std::vector<YearCurve> year_curves(std::span<const int32_t> sizes, int32_t n_ini,
                                   std::span<const int32_t> thresholds, int years) {
  const auto horizon = static_cast<std::size_t>(years);
  const std::size_t runs = sizes.size() / horizon;
  const auto n_runs = static_cast<int64_t>(runs);
  std::vector<YearCurve> curves(horizon + 1);
  // Year 0 keeps these zero counts, and later years need quasi_extinct_by sized here because they
  // assign to it by index.
  for (YearCurve& curve : curves) {
    curve.extinct_by = proportion(0, n_runs);
    curve.quasi_extinct_by.assign(thresholds.size(), proportion(0, n_runs));
  }
  if (runs == 0) return curves;
  YearCurve& start = curves[0];
  start.mean = start.q05 = start.q25 = start.q50 = start.q75 = start.q95 = n_ini;
  // Starts at the largest value so that year 1's size replaces it; n_ini never enters the minimum.
  std::vector<int32_t> running_minimum(runs, INT32_MAX);
  std::vector<int32_t> year(runs);
  for (int y = 1; y <= years; ++y) {
    int64_t extinct = 0;
    for (std::size_t r = 0; r < runs; ++r) {
      const int32_t size = sizes[r * horizon + static_cast<std::size_t>(y - 1)];
      year[r] = size;
      // Carried from year to year, so a run that falls to 8 in year 3 and recovers still counts as
      // below 10 in every later year. The years must therefore be visited in ascending order.
      running_minimum[r] = std::min(running_minimum[r], size);
      extinct += size == 0 ? 1 : 0;  // an empty population stays empty
    }
    YearCurve& curve = curves[static_cast<std::size_t>(y)];
    // The int64_t start value makes the sum 64 bits wide, as the sizes of many runs together can
    // exceed int32_t.
    curve.mean = static_cast<double>(
        static_cast<long double>(std::accumulate(year.begin(), year.end(), int64_t{0})) /
        static_cast<long double>(runs));
    curve.q05 = quantile(year, 5);
    curve.q25 = quantile(year, 25);
    curve.q50 = quantile(year, 50);
    curve.q75 = quantile(year, 75);
    curve.q95 = quantile(year, 95);
    curve.extinct_by = proportion(extinct, n_runs);
    for (std::size_t t = 0; t < thresholds.size(); ++t) {
      const int32_t threshold = thresholds[t];
      const auto below = std::count_if(running_minimum.begin(), running_minimum.end(),
                                       [threshold](int32_t size) { return size < threshold; });
      curve.quasi_extinct_by[t] = proportion(below, n_runs);
    }
  }
  return curves;
}

namespace {

// Divides by the number of runs held in the sums themselves, which may differ from year to year
// and from one measure to another.
std::optional<double> mean_of(const RunValueSums& sums) {
  if (sums.runs == 0) return std::nullopt;
  return sums.sum / static_cast<double>(sums.runs);
}

}  // namespace

void add_genetic_curves(std::span<YearCurve> curves, std::span<const GeneticYearSums> years) {
  // Stops at the shorter of the two spans; curves beyond the last year of sums stay as they were.
  for (std::size_t y = 0; y < curves.size() && y < years.size(); ++y) {
    curves[y].gene_diversity = mean_of(years[y].gene_diversity);
    curves[y].inbreeding = mean_of(years[y].inbreeding);
    curves[y].alleles = mean_of(years[y].alleles);
  }
}

}  // namespace zentrel
