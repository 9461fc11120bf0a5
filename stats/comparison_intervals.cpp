/*
 * Puts 95% intervals on the difference or ratio of two proportions and on the difference of two
 * means. The first two functions work from counts, the other two multiply a standard error by a
 * Student t quantile. Each stands alone and gives nothing when its input is too small to divide
 * by.
 */
#include "stats/comparison_intervals.h"

#include <cmath>
#include <limits>

#include "stats/student_t.h"

namespace zentrel {

std::optional<Interval> newcombe_difference_95(int64_t x1, int64_t n1, int64_t x2, int64_t n2) {
  const auto w1 = wilson_interval_95(x1, n1);
  const auto w2 = wilson_interval_95(x2, n2);
  // Also keeps n1 and n2 above 0 for the divisions below.
  if (!w1 || !w2) return std::nullopt;
  const double p1 = static_cast<double>(x1) / static_cast<double>(n1);
  const double p2 = static_cast<double>(x2) / static_cast<double>(n2);
  const double d = p1 - p2;
  // The difference is lowest where p1 is low and p2 high, so the lower end takes those two
  // distances and the upper end the opposite two.
  return Interval{d - std::hypot(p1 - w1->low, w2->high - p2),
                  d + std::hypot(w1->high - p1, p2 - w2->low)};
}

std::optional<Interval> katz_ratio_95(int64_t x1, int64_t n1, int64_t x2, int64_t n2) {
  if (n1 <= 0 || n2 <= 0 || x2 == 0) return std::nullopt;
  // With 0 of 10 against 5 of 10, the halves make it 0.5 of 11 against 5.5 of 11, a ratio of 1/11.
  double a = static_cast<double>(x1), m = static_cast<double>(n1);
  double b = static_cast<double>(x2), k = static_cast<double>(n2);
  // A zero cell makes the log or its variance infinite; the half added is the usual remedy.
  if (x1 == 0) a += 0.5, m += 1, b += 0.5, k += 1;
  const double log_ratio = std::log((a / m) / (b / k));
  const double se = std::sqrt(1 / a - 1 / m + 1 / b - 1 / k);
  return Interval{std::exp(log_ratio - kZ975 * se), std::exp(log_ratio + kZ975 * se)};
}

std::optional<MeanDifference> welch_difference_95(const MeanSample& a, const MeanSample& b) {
  if (a.n < 2 || b.n < 2) return std::nullopt;
  const double va = a.sd * a.sd / static_cast<double>(a.n);
  const double vb = b.sd * b.sd / static_cast<double>(b.n);
  const double se = std::sqrt(va + vb);
  MeanDifference result;
  result.difference = a.mean - b.mean;
  const double spread =
      va * va / static_cast<double>(a.n - 1) + vb * vb / static_cast<double>(b.n - 1);
  // Two samples of 10 with equal sd give 18 degrees. When both sds are 0 this would be 0 / 0;
  // infinity stands in, and the interval shrinks to the difference.
  result.degrees =
      spread > 0 ? (va + vb) * (va + vb) / spread : std::numeric_limits<double>::infinity();
  const double half = se > 0 ? t_quantile_975(result.degrees) * se : 0;
  result.interval_95 = {result.difference - half, result.difference + half};
  return result;
}

std::optional<MeanDifference> paired_difference_95(std::span<const double> differences) {
  const auto n = static_cast<double>(differences.size());
  if (differences.size() < 2) return std::nullopt;
  double sum = 0;
  for (const double d : differences) sum += d;
  const double mean = sum / n;
  double squares = 0;
  for (const double d : differences) squares += (d - mean) * (d - mean);
  // Differences {1, 2, 3} have mean 2, squares 2 and se 0.577; with 2 degrees the quantile is
  // 4.303, so the interval is about -0.48 to 4.48.
  const double se = std::sqrt(squares / (n - 1) / n);
  MeanDifference result;
  result.difference = mean;
  result.degrees = n - 1;
  const double half = se > 0 ? t_quantile_975(result.degrees) * se : 0;
  result.interval_95 = {mean - half, mean + half};
  return result;
}

}  // namespace zentrel
