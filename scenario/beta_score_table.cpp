#include "scenario/beta_score_table.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <cmath>
#include <numbers>

namespace zentrel {

namespace {
// In double, as the exact value (year_variation.cpp); a density too large for a double is
// infinity rather than an exception, and the table is then refused.
using InDouble = boost::math::policies::policy<
    boost::math::policies::promote_double<false>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>>;

constexpr int kOrder = 10;  // Taylor terms of a step: degree 9
constexpr double kStep = 0.25;

// 1 / k, so that the recurrences multiply.
constexpr std::array<double, kOrder + 1> kInverse = [] {
  std::array<double, kOrder + 1> inverse{};
  for (int k = 1; k <= kOrder; ++k) inverse[k] = 1.0 / k;
  return inverse;
}();

// One side's equation: log y'(z) = offset - z^2 / 2 + a softplus(-y) + b softplus(y).
struct Equation {
  double a;
  double b;
  double offset;

  // a softplus(-y) + b softplus(y), and g = logistic(y) with 1 - g, each without cancellation.
  double log_weight(double y, double& g, double& g_complement) const {
    const double t = std::exp(-std::fabs(y));
    const double near = 1.0 / (1.0 + t), far = t / (1.0 + t);
    g = y > 0.0 ? near : far;
    g_complement = y > 0.0 ? far : near;
    return (y > 0.0 ? b * y : -a * y) + (a + b) * std::log1p(t);
  }

  // The first kOrder Taylor coefficients of y at z, y(z) = y[0]: series of g (g' = g (1 - g) y'),
  // of s = log y' (s' = -z + (b g - a (1 - g)) y') and of y' = e^s (y'' = y' s').
  void taylor(double z, double y0, double* y) const {
    double g[kOrder], spread[kOrder], slope[kOrder], ds[kOrder], dy[kOrder], derivative[kOrder];
    double g_complement = 0.0;
    const double weight = log_weight(y0, g[0], g_complement);
    derivative[0] = std::exp(offset - 0.5 * z * z + weight);
    y[0] = y0;
    spread[0] = g[0] * g_complement;            // g (1 - g)
    slope[0] = b * g[0] - a * g_complement;     // d/dy of the log weight
    const double centre = g_complement - g[0];  // 1 - 2g
    for (int m = 0; m + 1 < kOrder; ++m) {
      y[m + 1] = derivative[m] * kInverse[m + 1];
      dy[m + 1] = derivative[m];  // (m + 1) y[m + 1]
      double sum = 0.0;
      for (int j = 0; j <= m; ++j) sum += spread[j] * dy[m + 1 - j];
      g[m + 1] = sum * kInverse[m + 1];
      double square = 0.0;
      for (int i = 1; i <= m; ++i) square += g[i] * g[m + 1 - i];
      spread[m + 1] = g[m + 1] * centre - square;
      slope[m + 1] = (a + b) * g[m + 1];
      double d = m == 0 ? -z : (m == 1 ? -1.0 : 0.0);
      for (int i = 0; i <= m; ++i) d += slope[i] * dy[m + 1 - i];
      ds[m] = d;  // coefficient m of s'
      double next = 0.0;
      for (int j = 0; j <= m; ++j) next += derivative[j] * ds[m - j];
      derivative[m + 1] = next * kInverse[m + 1];
    }
  }
};

double exact_value(double a, double b, double z, double& complement) {
  static const boost::math::normal_distribution<double, InDouble> standard(0.0, 1.0);
  return boost::math::ibeta_inv(a, b, boost::math::cdf(standard, z), &complement, InDouble());
}
}  // namespace

BetaScoreTable::BetaScoreTable(double a, double b) {
  constexpr int kCentre = kNodes / 2;
  // From each end to the centre; the lower side ends at the centre, the upper one next to it.
  for (const int side : {-1, 1}) {
    const double z_end = side * kReach;
    double complement = 0.0;
    const double g_end = exact_value(a, b, z_end, complement);
    const double y_end = std::log(g_end) - std::log(complement);
    // y'(z) = phi(z) / (f(g) g (1 - g)) at the end fixes the equation's constant.
    const double density = boost::math::ibeta_derivative(a, b, g_end, InDouble());
    Equation equation{a, b, 0.0};
    double g = 0.0, g_complement = 0.0;
    const double weight = equation.log_weight(y_end, g, g_complement);
    equation.offset =
        -std::log(std::sqrt(2.0 * std::numbers::pi) * density * g_end * complement) - weight;
    int node = side < 0 ? 0 : kNodes - 1;
    const int last = side < 0 ? kCentre : kCentre + 1;
    const double step = -side * kStep;
    double y0 = y_end;
    for (;;) {
      double y[kOrder];
      equation.taylor(node * kStep - kReach, y0, y);
      for (int k = 0; k < kTerms; ++k) {
        terms_[node * kTerms + k] = y[k];
        usable_ = usable_ && std::isfinite(y[k]);
      }
      if (node == last) break;
      double next = y[kOrder - 1];
      for (int k = kOrder - 2; k >= 0; --k) next = next * step + y[k];
      y0 = next;
      node -= side;
    }
  }
}

double BetaScoreTable::operator()(double z) const {
  const int node = static_cast<int>((z + kReach) * kNodesPerUnit + 0.5);
  const double s = z - (node * kStep - kReach);
  const double* y = &terms_[node * kTerms];
  double v = y[kTerms - 1];
  for (int k = kTerms - 2; k >= 0; --k) v = v * s + y[k];
  return 1.0 / (1.0 + std::exp(-v));
}

}  // namespace zentrel
