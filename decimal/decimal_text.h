#pragma once

// Exact decimal numbers read from and written to text, for the values of a range.

#include <optional>
#include <string>
#include <string_view>

namespace zentrel {

// The value is coefficient × 10^exponent, negated when `negative`. The coefficient has no
// leading or trailing zeros; zero is "0" with exponent 0 and never negative.
struct DecimalNumber {
  bool negative = false;
  std::string coefficient = "0";
  long long exponent = 0;

  bool is_zero() const { return coefficient == "0"; }
  // The power of ten of the first significant digit: 2 for 123, -3 for 0.00123.
  long long magnitude() const { return exponent + static_cast<long long>(coefficient.size()) - 1; }
};

// An optional sign, digits with an optional point (at least one digit), an optional exponent
// ("e" or "E", an optional sign, digits); nothing else, not even blanks.
std::optional<DecimalNumber> read_decimal(std::string_view text);

// A plain decimal number strictly between 0 and 1 ("0.05", "5e-2") as the nearest double; none
// for any other text, or one that rounds to 0 or 1.
std::optional<double> read_open_probability(const std::string& text);

// The digits of |number| × 10^scale, which must be a whole number.
std::string scaled_digits(const DecimalNumber& number, long long scale);

// The shortest plain text of ±digits × 10^-scale: no exponent, no leading zeros before the
// point, no trailing zeros after it, no point for a whole number, and "0" for zero.
std::string plain_decimal_text(bool negative, std::string_view digits, long long scale);

}  // namespace zentrel
