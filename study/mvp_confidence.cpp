#include "study/mvp_confidence.h"

#include <cmath>
#include <numbers>

namespace zentrel {

namespace {

// ln k! for k >= 0: a sum of logarithms below 30, Stirling's series (error below 1e-14) above.
double log_factorial(int64_t k) {
  if (k < 30) {
    double sum = 0.0;
    for (int64_t i = 2; i <= k; ++i) sum += std::log(static_cast<double>(i));
    return sum;
  }
  const double x = static_cast<double>(k);
  const double inverse = 1.0 / x;
  const double inverse2 = inverse * inverse;
  return x * std::log(x) - x + 0.5 * std::log(2.0 * std::numbers::pi * x) +
         inverse * (1.0 / 12.0 - inverse2 * (1.0 / 360.0 - inverse2 / 1260.0));
}

// ln B(1 + S, 1 + n - S) = ln S! + ln (n - S)! - ln (n + 1)!.
double log_beta(int64_t extinct, int64_t runs) {
  return log_factorial(extinct) + log_factorial(runs - extinct) - log_factorial(runs + 1);
}

// Halves [inside, outside] down to neighbouring doubles and returns the end outside the set.
double boundary(int64_t extinct, int64_t runs, double inside, double outside, double alpha) {
  for (int step = 0; step < 200; ++step) {
    const double middle = inside + (outside - inside) / 2;
    if (middle == inside || middle == outside) break;
    if (outside_sequence(extinct, runs, middle, alpha))
      outside = middle;
    else
      inside = middle;
  }
  return outside;
}

}  // namespace

double log_mixture(int64_t extinct, int64_t runs, double p) {
  const auto s = static_cast<double>(extinct);
  const auto f = static_cast<double>(runs - extinct);
  return log_beta(extinct, runs) - s * std::log(p) - f * std::log1p(-p);
}

bool outside_sequence(int64_t extinct, int64_t runs, double p, double alpha) {
  if (p <= 0.0) return extinct > 0;
  if (p >= 1.0) return extinct < runs;
  return log_mixture(extinct, runs, p) >= -std::log(alpha);
}

std::optional<Interval> confidence_sequence(int64_t extinct, int64_t runs, double alpha) {
  if (runs <= 0) return std::nullopt;
  // The estimate is always inside: there M_n is at most 1, the prior's mean of the likelihood
  // being at most its largest value.
  const double estimate = static_cast<double>(extinct) / static_cast<double>(runs);
  Interval interval{0.0, 1.0};
  if (extinct > 0) interval.low = boundary(extinct, runs, estimate, 0.0, alpha);
  if (extinct < runs) interval.high = boundary(extinct, runs, estimate, 1.0, alpha);
  return interval;
}

}  // namespace zentrel
