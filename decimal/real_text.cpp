/*
 * Finds the text with the fewest significant digits that reads back as exactly the same double,
 * trying one digit more each time. Each candidate is written by to_chars, put into plain notation
 * by the decimal helpers and read back through PARSE_REAL and STORE_REAL.
 */
#include "decimal/real_text.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "decimal/decimal_text.h"
#include "text/number_text.h"

namespace zentrel {

namespace {

// `value` with `digits` significant digits, as plain decimal text.
std::string plain_text(double value, int digits) {
  char buffer[64];
  // The precision counts digits after the point, hence digits - 1: three digits of 0.1 give
  // 1.00e-01.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                          std::chars_format::scientific, digits - 1);
  if (error != std::errc()) throw std::logic_error("real_parameter_text: no room for the digits");
  const std::optional<DecimalNumber> number = read_decimal(std::string_view(buffer, end - buffer));
  const long long scale = number->exponent < 0 ? -number->exponent : 0;
  return plain_decimal_text(number->negative, scaled_digits(*number, scale), scale);
}

bool reads_back(const std::string& text, double value) {
  const ParsedReal parsed = PARSE_REAL(text);
  return parsed.error_position == 0 && STORE_REAL(parsed.value) == value;
}

}  // namespace

std::string real_parameter_text(double value) {
  // Negative zero compares equal too, so it also gives "0".
  if (value == 0.0) return "0";
  // 17 significant digits tell every binary64 value apart; the extended reader may need more.
  for (int digits = 1; digits <= 21; ++digits) {
    std::string text = plain_text(value, digits);
    if (reads_back(text, value)) return text;
  }
  throw std::logic_error("real_parameter_text: no text reads back as the value");
}

}  // namespace zentrel
