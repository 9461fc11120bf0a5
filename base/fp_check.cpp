#include "base/fp_check.h"

#include <cfenv>

#include "base/errors.h"

namespace zentrel {

namespace {
constexpr int kErrorFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

void clear_fp_errors() {
  std::feclearexcept(kErrorFlags);
}

void check_fp_errors() {
  const int raised = std::fetestexcept(kErrorFlags);
  if (raised == 0) return;
  std::feclearexcept(kErrorFlags);
  // An overflow or a division by zero yields an infinity, which a later step may turn into an
  // invalid operation; the first failure is the one a trapping unit would have reported.
  if (raised & FE_DIVBYZERO) throw FloatingPointError(kDivisionByZero);
  if (raised & FE_OVERFLOW) throw FloatingPointError(kFloatingPointOverflow);
  throw FloatingPointError(kInvalidFloatingPointOperation);
}

}  // namespace zentrel
