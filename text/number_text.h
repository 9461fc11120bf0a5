#pragma once

// Conversions between numbers and the texts the user types and reads: the nine parameter boxes,
// the extinction estimate and the results file. Reading never depends on the locale (a real
// always takes "." as its decimal point); only FORMAT_PATTERN takes a decimal separator.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zentrel {

// error_position: 0 when the whole text was read, else the 1-based position where reading
// stopped, length + 1 when the text ended too early, 256 for a text longer than 255 bytes.
// Nothing in the program looks at it; a text that cannot be read simply yields 0.
struct ParsedInteger {
  int32_t value = 0;
  int error_position = 0;
};

struct ParsedReal {
  long double value = 0.0L;
  int error_position = 0;
};

// Decimal, or hexadecimal ("$", "0x", "x"), binary ("%") or octal ("&") with a prefix. Never fails.
ParsedInteger PARSE_INTEGER(std::string_view text);

// Reads a decimal real in extended precision. Throws FloatingPointError ("Floating point
// overflow") when the value or its power of ten does not fit the extended range.
ParsedReal PARSE_REAL(std::string_view text);

// The extended value rounded to binary64, as a parameter is stored. Throws FloatingPointError
// ("Floating point overflow") when it does not round to a finite binary64 value.
double STORE_REAL(long double value);

// Fixed notation with `decimals` decimals (1 or more), padded with spaces to `width` characters.
std::string FORMAT_FIXED(long double value, int width, int decimals);

// The digit pattern "0.0": one decimal, written with `decimal_separator`.
std::string FORMAT_PATTERN(std::string_view pattern, long double value, char decimal_separator);

// Shortest decimal form.
std::string FORMAT_INTEGER(int64_t value);
// The same written to `out`, which has room for kIntegerTextMax characters; returns the end of
// the text. For writers of many numbers (the results file) without a string for each.
inline constexpr std::size_t kIntegerTextMax = 20;
char* FORMAT_INTEGER(int64_t value, char* out);

}  // namespace zentrel
