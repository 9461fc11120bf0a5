/*
 * Computes the confidence sequence from the sum and count of the values alone. Both the interval
 * and the test of a goal m rest on mean_sequence_half_width, which bounds the sum's deviation, not
 * the mean's.
 */
#include "study/mean_sequence.h"

#include <algorithm>
#include <cmath>

namespace zentrel {

double mean_sequence_half_width(int64_t runs, double alpha) {
  const double spread = 1.0 + kMeanMixtureVariance * static_cast<double>(runs) / 4.0;
  // M_n >= 1 / alpha  <=>  D^2 >= 2 (1 + c V) / c (ln(1 / alpha) + ln(1 + c V) / 2).
  return std::sqrt(2.0 * spread / kMeanMixtureVariance *
                   (-std::log(alpha) + 0.5 * std::log(spread)));
}

bool outside_mean_sequence(double sum, int64_t runs, double m, double alpha) {
  if (runs <= 0) return false;
  return std::abs(sum - static_cast<double>(runs) * m) >= mean_sequence_half_width(runs, alpha);
}

std::optional<Interval> mean_sequence(double sum, int64_t runs, double alpha) {
  if (runs <= 0) return std::nullopt;
  const double n = static_cast<double>(runs);
  // The half-width is on the scale of the sum, so it is divided by n to fit the mean; runs must be
  // above 0 here.
  const double half = mean_sequence_half_width(runs, alpha) / n;
  const double mean = sum / n;
  return Interval{std::max(0.0, mean - half), std::min(1.0, mean + half)};
}

}  // namespace zentrel
