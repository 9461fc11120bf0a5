#pragma once

// 95% intervals of a comparison of two sets of runs: a set against a baseline. Differences and
// ratios of extinction risks from the counts of extinct runs, and differences of means.

#include <cstdint>
#include <optional>
#include <span>

#include "stats/statistics.h"

namespace zentrel {

// Newcombe's hybrid score interval of p1 - p2 (Newcombe 1998, method 10): from the Wilson
// intervals (l1, u1) and (l2, u2), d - sqrt((p1 - l1)^2 + (u2 - p2)^2) to
// d + sqrt((u1 - p1)^2 + (p2 - l2)^2). None when either has no trials.
std::optional<Interval> newcombe_difference_95(int64_t x1, int64_t n1, int64_t x2, int64_t n2);

// The Katz log interval of p1 / p2: exp(log(p1 / p2) -+ z sqrt(1/x1 - 1/n1 + 1/x2 - 1/n2)). When
// either count is 0 it adds one half to each of the four cells of the 2x2 table (x + 1/2 of
// n + 1). None without trials or when p2 is 0 (no ratio).
std::optional<Interval> katz_ratio_95(int64_t x1, int64_t n1, int64_t x2, int64_t n2);

// A mean with its spread and count, as a comparison of means needs them.
struct MeanSample {
  double mean = 0;
  double sd = 0;  // the sample standard deviation (n - 1)
  int64_t n = 0;
};

struct MeanDifference {
  double difference = 0;
  double degrees = 0;  // of freedom of the t quantile; infinite when both spreads are 0
  Interval interval_95{};
};

// Welch's interval of mean1 - mean2: difference -+ t(0.975, df) se with se^2 = s1^2/n1 + s2^2/n2
// and the Welch-Satterthwaite df = se^4 / ((s1^2/n1)^2/(n1-1) + (s2^2/n2)^2/(n2-1)). None when
// either sample has fewer than 2 values.
std::optional<MeanDifference> welch_difference_95(const MeanSample& a, const MeanSample& b);

// The paired t interval of the mean of `differences` (one per pair): mean -+ t(0.975, n-1) sd /
// sqrt(n). None for fewer than 2 pairs.
std::optional<MeanDifference> paired_difference_95(std::span<const double> differences);

}  // namespace zentrel
