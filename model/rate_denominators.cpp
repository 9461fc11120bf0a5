#include "model/rate_denominators.h"

#include <cmath>
#include <limits>

#include "base/fp_check.h"
#include "model/real_power.h"

namespace zentrel {

RateDenominators::RateDenominators(double alpha, double beta)
    : alpha_(alpha), beta_(beta), slots_(kSlots) {}

// RATE's steps up to its denominator (rates.cpp).
long double RateDenominators::evaluate(int32_t n) {
  const long double power = REAL_POWER(static_cast<long double>(n), beta_);
  clear_fp_errors();
  const long double scaled = fp_checked(power * static_cast<long double>(alpha_));
  const long double denominator = fp_checked(scaled + 1.0L);
  slots_[static_cast<uint32_t>(n) % kSlots] = Slot{n, denominator};
  return denominator;
}

// RATE's steps from its division on.
double rate_from_denominator(double maximum, long double denominator) {
  // A finite maximum over a denominator of at least 1 can raise none of the error flags (the
  // quotient is no larger than the maximum), and clearing and testing them costs more than the
  // division: a scenario year with maxima of its own comes here twice.
  if (std::fabs(maximum) <= std::numeric_limits<double>::max() && denominator >= 1.0L)
    return static_cast<double>(static_cast<long double>(maximum) / denominator);
  clear_fp_errors();
  const long double rate = fp_checked(static_cast<long double>(maximum) / denominator);
  return fp_checked(static_cast<double>(rate));
}

}  // namespace zentrel
