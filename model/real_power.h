#pragma once

#include <cstdint>

namespace zentrel {

// b^e in x87 extended precision. Throws FloatingPointError ("Division by zero" for 0 to a
// negative whole power, "Floating point overflow") or InvalidArgumentError.
long double REAL_POWER(long double base, long double exponent);

// b^n by repeated squaring, every product rounded to extended; a negative n inverts last.
long double INTEGER_POWER(long double base, int32_t exponent);

}  // namespace zentrel
