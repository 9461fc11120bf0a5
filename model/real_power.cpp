#include "model/real_power.h"

#include <cmath>

#include "base/errors.h"
#include "base/fp_check.h"

namespace zentrel {

namespace {

// exp(e * ln b) for b > 0, step by step on the x87 unit: L = ln 2 * log2 b, y = e * L,
// t = y * log2 e, t = i + f with i = floor(t), result = (2^f - 1 + 1) scaled by 2^i.
long double exp_of_log(long double base, long double exponent) {
  long double ln2, log2e, log_b, two_f_minus_1, result;
  asm("fldln2" : "=t"(ln2));
  asm("fldl2e" : "=t"(log2e));
  asm("fyl2x" : "=t"(log_b) : "0"(base), "u"(ln2) : "st(1)");
  const long double y = fp_checked(exponent * log_b);
  const long double t = fp_checked(y * log2e);
  const long double i = std::floor(t);
  const long double f = fp_checked(t - i);
  asm("f2xm1" : "=t"(two_f_minus_1) : "0"(f));
  const long double two_f = two_f_minus_1 + 1.0L;
  asm("fscale" : "=t"(result) : "0"(two_f), "u"(i));
  return fp_checked(result);
}

}  // namespace

long double INTEGER_POWER(long double base, int32_t exponent) {
  if (base == 0.0L && exponent == 0) return 1.0L;
  clear_fp_errors();
  long double result = 1.0L;
  // |INT32_MIN| never reaches here (the real power only passes |e| <= 2^31 - 1), but stay safe.
  uint32_t m =
      exponent < 0 ? 0u - static_cast<uint32_t>(exponent) : static_cast<uint32_t>(exponent);
  while (m > 0) {
    while ((m & 1u) == 0) {
      m /= 2;
      base = base * base;
    }
    m -= 1;
    result = result * base;
  }
  result = fp_checked(result);
  if (exponent < 0) result = fp_checked(1.0L / result);
  return result;
}

long double REAL_POWER(long double base, long double exponent) {
  if (exponent == 0.0L) return 1.0L;
  if (base == 0.0L && exponent > 0.0L) return 0.0L;
  if (std::fabs(exponent) <= 2147483647.0L && exponent - std::trunc(exponent) == 0.0L)
    return INTEGER_POWER(base, static_cast<int32_t>(exponent));
  if (base > 0.0L) {
    clear_fp_errors();
    return exp_of_log(base, exponent);
  }
  throw InvalidArgumentError();
}

}  // namespace zentrel
