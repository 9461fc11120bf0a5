#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel {

// The most significant digits, and the largest power of ten either way, of a range's start, end
// and step: far beyond any parameter, and small enough to keep the arithmetic quick.
inline constexpr int kRangeMaxDigits = 40;
inline constexpr int kRangeMaxPower = 100;

// FROM, FROM+STEP, FROM+2*STEP, ... while not past TO (TO included when reached exactly),
// computed exactly in decimal and each written as the shortest plain decimal text:
// "0.1","0.3","0.1" gives "0.1","0.2","0.3"; "1","0","-0.25" counts down. FROM equal to TO gives
// one value for any step but zero. Throws StudyInputError ("the range FROM:TO:STEP ...") for an
// unreadable number, one beyond kRangeMaxDigits or kRangeMaxPower, a zero step, a step leading
// away from TO, or more than `max_values` values (counted before any is built; the message ends
// with `why_max`).
std::vector<std::string> expand_decimal_range(std::string_view from, std::string_view to,
                                              std::string_view step, std::size_t max_values,
                                              std::string_view why_max = {});

}  // namespace zentrel
