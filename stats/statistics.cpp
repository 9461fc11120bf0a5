#include "stats/statistics.h"

#include <algorithm>
#include <cmath>

namespace zentrel {

std::optional<Interval> wilson_interval_95(int64_t successes, int64_t trials) {
  if (trials <= 0) return std::nullopt;
  const double n = static_cast<double>(trials);
  const double p = static_cast<double>(successes) / n;
  const double z2 = kZ975 * kZ975;
  const double denominator = 1.0 + z2 / n;
  const double centre = (p + z2 / (2.0 * n)) / denominator;
  const double half = kZ975 / denominator * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n));
  // At 0 and at n the end is exactly 0 or 1; rounding would leave it a hair inside.
  const double low = successes <= 0 ? 0.0 : std::max(0.0, centre - half);
  const double high = successes >= trials ? 1.0 : std::min(1.0, centre + half);
  return Interval{low, high};
}

namespace {

// Where the quantile of n values lies between order statistics, h = (n - 1) percent / 100, as a
// whole part and hundredths: exact, so that the result is the value a person would write (9.5,
// not the 9.500000000000002 that 0.05 as a binary fraction gives).
struct QuantilePlace {
  std::size_t below;
  int64_t hundredths;
};

QuantilePlace quantile_place(std::size_t n, int percent) {
  const uint64_t h100 = static_cast<uint64_t>(n - 1) * static_cast<uint64_t>(percent);
  return {static_cast<std::size_t>(h100 / 100), static_cast<int64_t>(h100 % 100)};
}

double interpolate(int32_t x, int32_t next, int64_t hundredths) {
  const long double numerator =
      100.0L * x + static_cast<long double>(hundredths) * (int64_t{next} - x);
  return static_cast<double>(numerator / 100.0L);
}

}  // namespace

std::optional<double> sorted_quantile(std::span<const int32_t> sorted, int percent) {
  if (sorted.empty()) return std::nullopt;
  const auto [below, hundredths] = quantile_place(sorted.size(), percent);
  if (below + 1 >= sorted.size()) return sorted[below];
  return interpolate(sorted[below], sorted[below + 1], hundredths);
}

std::optional<double> quantile(std::span<int32_t> values, int percent) {
  if (values.empty()) return std::nullopt;
  const auto [below, hundredths] = quantile_place(values.size(), percent);
  std::nth_element(values.begin(), values.begin() + below, values.end());
  if (below + 1 >= values.size()) return values[below];
  // The next order statistic is the smallest of those above.
  const int32_t next = *std::min_element(values.begin() + below + 1, values.end());
  return interpolate(values[below], next, hundredths);
}

std::optional<MeanAndSpread> mean_and_spread(std::span<const int32_t> values) {
  if (values.empty()) return std::nullopt;
  const auto n = static_cast<long double>(values.size());
  long double sum = 0;
  for (const int32_t v : values) sum += v;  // exact: 64 mantissa bits hold any such sum
  const long double mean = sum / n;
  MeanAndSpread result{static_cast<double>(mean), std::nullopt, std::nullopt};
  if (values.size() < 2) return result;
  long double squares = 0;
  for (const int32_t v : values) squares += (v - mean) * (v - mean);
  const long double sd = std::sqrt(squares / (n - 1));
  const long double half = kZ975 * sd / std::sqrt(n);
  result.sd = static_cast<double>(sd);
  result.interval_95 = Interval{static_cast<double>(mean - half), static_cast<double>(mean + half)};
  return result;
}

}  // namespace zentrel
