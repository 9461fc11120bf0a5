/*
 * Checks the parameters of the yearly variation, fits a Beta to each mean and standard deviation,
 * and turns normal draws into the year's two values. The constructor does the fitting once for
 * both marginals and checks nothing itself, so check_beta_sd and check_correlation must have
 * accepted the parameters before. After that draw() changes only the stream, and quantile() picks
 * one of three ways: the expansion, the table or the exact inversion.
 */
#include "scenario/year_variation.h"

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <cmath>

#include "scenario/value_text.h"

namespace zentrel {

namespace {
// `value` cut (not rounded) to four significant digits, so that every number below the text
// is below the value itself.
std::string cut_text(double value) {
  if (!(value > 0.0)) return value_text(value);
  // The scale moves the fourth significant digit to the units place. For a mean of 0.3 the bound
  // is 0.45825..., the scale 10^4 and the text 0.4582; rounding would give 0.4583, which the check
  // itself refuses.
  const double scale = std::pow(10.0, 3.0 - std::floor(std::log10(value)));
  return value_text(std::floor(value * scale) / scale);
}
}  // namespace

std::optional<std::string> check_beta_sd(std::string_view option, double mean, double sd,
                                         std::string_view typed) {
  const std::string name(option);
  if (std::isnan(sd) || sd < 0.0)
    return name + ": the standard deviation " + value_text(sd, typed) + " must not be negative";
  // Accepted before the mean is looked at, so a fixed value may be exactly 0 or 1.
  if (sd == 0.0) return std::nullopt;
  if (!(mean > 0.0 && mean < 1.0))
    return name + ": a standard deviation above 0 needs a mean strictly between 0 and 1, not " +
           value_text(mean);
  const double largest = std::sqrt(mean * (1.0 - mean));
  // Strict, because at equality k in marginal() would be 0 and so would a and b. Like the test of
  // the mean, it is negated so that a NaN is refused as well.
  if (!(sd * sd < mean * (1.0 - mean)))
    return name + ": the standard deviation " + value_text(sd, typed) +
           " is too large for the mean " + value_text(mean) + "; it must be below " +
           cut_text(largest);
  return std::nullopt;
}

std::optional<std::string> check_correlation(std::string_view option, double rho,
                                             std::string_view typed) {
  // Written as the accepted case: a NaN fails both comparisons and gets the message.
  if (rho >= -1.0 && rho <= 1.0) return std::nullopt;
  return std::string(option) + ": the correlation " + value_text(rho, typed) +
         " must lie between -1 and 1";
}

// The Beta's k = a + b from which its inversion is replaced by the Cornish-Fisher expansion.
constexpr double kNarrowBeta = 1e7;

// Solves mean and sd for the Beta's a and b: mean 0.8 and sd 0.1 give spread 0.16, k = 15, a = 12
// and b = 3.
YearVariation::Marginal YearVariation::marginal(double mean, double sd) {
  if (sd == 0.0) return {mean, false, 0.0, 0.0, std::nullopt};
  const double variance = sd * sd;
  const double spread = mean * (1.0 - mean);
  const double k = spread / variance - 1.0;
  Marginal marginal{mean, true, mean * k, (1.0 - mean) * k, std::nullopt};
  // Negated so that an infinite k, from a variance of 0, is taken here too. The return for it
  // leaves sd at 0, which makes quantile() give the mean for any finite z.
  if (!(k < kNarrowBeta)) {
    marginal.narrow = true;
    if (!std::isfinite(k)) return marginal;  // sd^2 underflows: the value is the mean
    marginal.sd = sd;
    marginal.skewness = 2.0 * (1.0 - 2.0 * mean) * sd / (spread + variance);
    const double centre = (1.0 - 2.0 * mean) * (1.0 - 2.0 * mean);
    // The Beta's excess kurtosis written in mean and k, with k^2 divided out above and below.
    marginal.kurtosis =
        6.0 * (centre * (k + 1.0) - spread * (k + 2.0)) / (spread * (k + 2.0) * (k + 3.0));
    return marginal;
  }
  if (BetaScoreTable::suits(marginal.a, marginal.b)) {
    marginal.table.emplace(marginal.a, marginal.b);
    // Without a table quantile() goes to exact_quantile() for every z.
    if (!marginal.table->usable()) marginal.table.reset();
  }
  return marginal;
}

// In double throughout: Boost's default carries double work in long double, which makes the
// Beta quantile ten times slower (about 20 against 2 microseconds) for no digit a year needs.
using InDouble = boost::math::policies::policy<boost::math::policies::promote_double<false>>;

double YearVariation::Marginal::quantile(double z) const {
  if (narrow) {
    const double g = skewness;
    const double w = z + g * (z * z - 1.0) / 6.0 + kurtosis * (z * z * z - 3.0 * z) / 24.0 -
                     g * g * (2.0 * z * z * z - 5.0 * z) / 36.0;
    // The expansion is a polynomial in z and knows no bounds, so the result is held to the range
    // of a probability.
    return std::clamp(mean + sd * w, 0.0, 1.0);
  }
  if (table && std::fabs(z) <= BetaScoreTable::kReach) return (*table)(z);
  return exact_quantile(z);
}

double YearVariation::Marginal::exact_quantile(double z) const {
  static const boost::math::normal_distribution<double, InDouble> standard(0.0, 1.0);
  return boost::math::ibeta_inv(a, b, boost::math::cdf(standard, z), InDouble());
}

// The squares of the two weights add up to 1, which keeps the mixed score a standard normal: a
// correlation of 0.6 goes with 0.8. Beyond -1 or 1 the root would be NaN.
YearVariation::YearVariation(const YearVariationParameters& parameters)
    : survival_(marginal(parameters.smax, parameters.sd_smax)),
      reproduction_(marginal(parameters.rmax, parameters.sd_rmax)),
      rho_(parameters.correlation),
      rho_complement_(std::sqrt(1.0 - parameters.correlation * parameters.correlation)) {}

YearValues YearVariation::draw(ScenarioStream& stream) const {
  YearValues values{survival_.mean, reproduction_.mean};
  if (survival_.varies && reproduction_.varies) {
    // Two statements fix which normal is n1. Both are drawn even when rho is 1 or -1 and n2 has no
    // weight, so the numbers taken from the stream depend only on which values vary.
    const double n1 = stream.normal();
    const double n2 = stream.normal();
    values.smax = survival_.quantile(n1);
    values.survival_score = n1;
    values.rmax = reproduction_.quantile(rho_ * n1 + rho_complement_ * n2);
  } else if (survival_.varies) {
    const double n1 = stream.normal();
    values.smax = survival_.quantile(n1);
    values.survival_score = n1;
  } else if (reproduction_.varies) {
    values.rmax = reproduction_.quantile(stream.normal());
  }
  return values;
}

}  // namespace zentrel
