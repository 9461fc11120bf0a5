#pragma once

// The few statistics a viability analysis reports: proportions with their Wilson interval,
// means with a normal interval, and quantiles.

#include <cstdint>
#include <optional>
#include <span>

namespace zentrel {

// The standard normal distribution's 0.975 quantile: the z of every 95% interval here.
inline constexpr double kZ975 = 1.959963984540054;

struct Interval {
  double low;
  double high;
};

// The Wilson score interval at 95% for `successes` out of `trials`; none without trials. Its ends
// are exactly 0 for no successes and exactly 1 for all.
std::optional<Interval> wilson_interval_95(int64_t successes, int64_t trials);

// The quantile at `percent` (0 to 100) of values sorted in increasing order, interpolated
// linearly between the order statistics: with h = (n - 1) percent / 100,
// x[floor h] + (h - floor h) (x[floor h + 1] - x[floor h]). None for no values.
std::optional<double> sorted_quantile(std::span<const int32_t> sorted, int percent);

// The same without sorting all values: rearranges `values` (O(n) per quantile).
std::optional<double> quantile(std::span<int32_t> values, int percent);

struct MeanAndSpread {
  double mean;
  std::optional<double> sd;             // the sample standard deviation (n - 1); none below 2
  std::optional<Interval> interval_95;  // mean -+ kZ975 sd / sqrt(n); none below 2
};

// None for no values.
std::optional<MeanAndSpread> mean_and_spread(std::span<const int32_t> values);

}  // namespace zentrel
