#pragma once

// Environmental variation: each year's maximum survival and maximum reproduction probabilities,
// each a Beta variable with a given mean and standard deviation, the two joined by a Gaussian
// copula with correlation rho.
//
// A Beta with mean m and standard deviation sd has, by the method of moments, a = m k and
// b = (1 - m) k with k = m (1 - m) / sd^2 - 1; it exists when 0 < m < 1 and sd^2 < m (1 - m).
// A year draws two standard normals n1, n2 from the scenario's stream, in that order, and takes
//   z_s = n1,  z_r = rho n1 + sqrt(1 - rho^2) n2,
// each value the Beta quantile of Phi(z): from a BetaScoreTable built with the YearVariation
// where the Beta suits one and |z| <= 4 (within 1e-9, see beta_score_table.h), otherwise by
// inverting the incomplete Beta function. A Beta so narrow that k >= 1e7 (sd below about
// 3e-4 of sqrt(m (1 - m))), where that inversion loses digits and past k of about 1e11 fails,
// takes the Cornish-Fisher expansion m + sd (z + g (z^2 - 1) / 6 + e (z^3 - 3z) / 24
// - g^2 (2z^3 - 5z) / 36) with its skewness g and excess kurtosis e, whose next terms are below
// 1e-11 there; when sd^2 underflows the value is m. A value whose sd is 0 is its mean, and draws
// nothing: with only the reproduction's sd above 0 one normal is drawn and serves as z_r; with both
// 0 the year draws nothing at all.

#include <optional>
#include <string>
#include <string_view>

#include "scenario/beta_score_table.h"
#include "scenario/scenario_stream.h"

namespace zentrel {

struct YearVariationParameters {
  double smax = 0.0;     // mean of the year's maximum survival probability
  double sd_smax = 0.0;  // its standard deviation
  double rmax = 0.0;     // mean of the year's maximum reproduction probability
  double sd_rmax = 0.0;  // its standard deviation
  double correlation = 0.0;
};

struct YearValues {
  double smax;
  double rmax;
  std::optional<double> survival_score = std::nullopt;  // z_s, when the survival varies
};

// Null when a standard deviation `sd` (given with `option`, e.g. "--ev-smax") is possible for a
// Beta with mean `mean`; otherwise a message that names the option and the largest value allowed.
// A message shows `typed`, the text the value was read from, when it is given.
std::optional<std::string> check_beta_sd(std::string_view option, double mean, double sd,
                                         std::string_view typed = {});

// Null when `rho` (given with `option`) lies in [-1, 1]; otherwise a message that says so,
// showing `typed` when it is given.
std::optional<std::string> check_correlation(std::string_view option, double rho,
                                             std::string_view typed = {});

class YearVariation {
 public:
  // The parameters must have passed both checks.
  explicit YearVariation(const YearVariationParameters& parameters);

  // The year's values; draws 0, 1 or 2 normals as the header says.
  YearValues draw(ScenarioStream& stream) const;

  // The Beta quantile of Phi(z) for the survival's mean and standard deviation, as draw() takes
  // it (the mean when its sd is 0): a value of its own for a score drawn with another variation.
  double survival_at(double z) const {
    return survival_.varies ? survival_.quantile(z) : survival_.mean;
  }

  // Whether any value varies: false means draw() never takes a number.
  bool varies() const { return survival_.varies || reproduction_.varies; }

 private:
  struct Marginal {
    double mean;
    bool varies;
    double a;
    double b;
    std::optional<BetaScoreTable> table;  // absent: every value exact
    // For a Beta too narrow to invert: sd, skewness and excess kurtosis of Cornish-Fisher.
    bool narrow = false;
    double sd = 0.0;
    double skewness = 0.0;
    double kurtosis = 0.0;
    double quantile(double z) const;
    double exact_quantile(double z) const;
  };
  static Marginal marginal(double mean, double sd);

  Marginal survival_;
  Marginal reproduction_;
  double rho_;
  double rho_complement_;  // sqrt(1 - rho^2)
};

}  // namespace zentrel
