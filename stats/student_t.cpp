#include "stats/student_t.h"

#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "stats/statistics.h"

namespace zentrel {

namespace {

// A t statistic or degrees that are not a number give a p-value that is not a number, as any
// other arithmetic on them would, rather than an exception through the study.
using Policy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>>;

}  // namespace

double two_sided_t_p_value(double t, double degrees) {
  // In long double: Boost forms degrees / (degrees + t^2) in the distribution's own type, and the
  // tail magnifies that rounding about degrees / 2 times; 64 bits leave the double exact to the
  // last bit or so. t^2 does not overflow there either, even for t near the largest double.
  const boost::math::students_t_distribution<long double, Policy> distribution(degrees);
  // The upper tail straight from the complement, not 1 - cdf, so tiny p-values keep their digits.
  // (Boost 1.74 is off by up to 1e-10 for one degree and |t| below 1e-6, where p is about 1.)
  return static_cast<double>(
      2 * boost::math::cdf(boost::math::complement(distribution, std::fabs(t) * 1.0L)));
}

double t_quantile_975(double degrees) {
  if (std::isinf(degrees)) return kZ975;
  const boost::math::students_t_distribution<double, Policy> distribution(degrees);
  return boost::math::quantile(distribution, 0.975);
}

}  // namespace zentrel
