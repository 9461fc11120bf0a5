#pragma once

#include <string>

namespace zentrel {

// The shortest plain decimal text (fewest significant digits, no exponent) that the batch reads
// back as exactly `value` (PARSE_REAL, then STORE_REAL), for values a study draws itself. The
// batch reads in extended precision and then rounds to binary64, so the usual shortest text of a
// binary64 value is checked with that reader, and lengthened where the double rounding differs.
// `value` must be finite.
std::string real_parameter_text(double value);

}  // namespace zentrel
