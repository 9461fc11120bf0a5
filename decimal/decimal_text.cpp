/*
 * Reads decimal text into a coefficient and a power of ten without passing through floating point,
 * and writes such digits back as plain text. The reader takes pieces off the front of its view one
 * after the other, so anything left at the end makes the text invalid. The only double comes from
 * read_open_probability, which uses the reader as its syntax check.
 */
#include "decimal/decimal_text.h"

#include <algorithm>
#include <cstdlib>

#include "decimal/decimal_natural.h"

namespace zentrel {

namespace {

// Far beyond any limit a caller applies, and far from overflowing a long long.
constexpr long long kSaturation = 1'000'000'000'000LL;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Takes the digits at the front of `text`.
std::string_view take_digits(std::string_view& text) {
  std::size_t count = 0;
  while (count < text.size() && is_digit(text[count])) ++count;
  const std::string_view digits = text.substr(0, count);
  text.remove_prefix(count);
  return digits;
}

bool take_sign(std::string_view& text) {
  if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
  const bool negative = text.front() == '-';
  text.remove_prefix(1);
  return negative;
}

}  // namespace

std::optional<DecimalNumber> read_decimal(std::string_view text) {
  DecimalNumber number;
  number.negative = take_sign(text);
  const std::string_view whole = take_digits(text);
  std::string_view fraction;
  if (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    fraction = take_digits(text);
  }
  // One side of the point is enough: ".5" and "5." are read, "." is not.
  if (whole.empty() && fraction.empty()) return std::nullopt;

  long long power = 0;
  if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
    text.remove_prefix(1);
    const bool negative_power = take_sign(text);
    const std::string_view power_digits = take_digits(text);
    if (power_digits.empty()) return std::nullopt;
    // Capping at each digit keeps the next multiplication by ten within a long long, however long
    // the exponent is.
    for (char digit : power_digits) power = std::min(kSaturation, power * 10 + (digit - '0'));
    if (negative_power) power = -power;
  }
  if (!text.empty()) return std::nullopt;

  std::string digits = std::string(whole) + std::string(fraction);
  const std::size_t last = digits.find_last_not_of('0');
  if (last == std::string::npos) return DecimalNumber{};  // zero, whatever its sign
  const long long trailing_zeros = static_cast<long long>(digits.size() - 1 - last);
  digits.erase(last + 1);
  number.coefficient = std::string(without_leading_zeros(digits));
  // Each fraction digit lowers the power and each dropped trailing zero raises it: "12.50e3" has
  // coefficient 125 and exponent 3 - 2 + 1 = 2.
  number.exponent = power - static_cast<long long>(fraction.size()) + trailing_zeros;
  return number;
}

// The scale must be at least -exponent, or the count of zeros would wrap to a huge unsigned
// number. For 1.25 at scale 3 the result is "1250".
std::string scaled_digits(const DecimalNumber& number, long long scale) {
  if (number.is_zero()) return "0";
  return number.coefficient + std::string(static_cast<std::size_t>(number.exponent + scale), '0');
}

std::string plain_decimal_text(bool negative, std::string_view digits, long long scale) {
  digits = without_leading_zeros(digits);
  if (digits == "0") return "0";
  // Pads so that at least one digit stands before the point: "5" at scale 2 becomes "005" and is
  // written "0.05".
  const long long missing_zeros = scale + 1 - static_cast<long long>(digits.size());
  std::string padded(static_cast<std::size_t>(std::max(0LL, missing_zeros)), '0');
  padded += digits;
  const std::size_t point = padded.size() - static_cast<std::size_t>(scale);
  std::string text = negative ? "-" : "";
  text += padded.substr(0, point);
  std::string fraction = padded.substr(point);
  // When the fraction is all zeros the search gives npos, and adding 1 wraps to 0, which erases it
  // whole: "100" at scale 2 gives "1".
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

std::optional<double> read_open_probability(const std::string& text) {
  const std::optional<DecimalNumber> number = read_decimal(text);
  // strtod alone would accept leading blanks, "inf" or trailing text, so read_decimal decides
  // first.
  if (!number || number->negative || number->is_zero()) return std::nullopt;
  const double value = std::strtod(text.c_str(), nullptr);
  // Catches what rounding moves to a limit, such as "1e-400", which becomes 0.
  if (!(value > 0.0 && value < 1.0)) return std::nullopt;
  return value;
}

}  // namespace zentrel
