// Reading the parameter texts: integers with an optional base prefix, and decimal reals in
// extended precision. Neither depends on the locale.

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/fp_check.h"
#include "text/number_text.h"

namespace zentrel {
namespace {

constexpr size_t kMaxTextLength = 255;
constexpr int kTooLongPosition = 256;

// The largest power of ten applied in one step: the extended range reaches down to about
// 10^-4951 but only up to about 10^4932, so larger powers are applied in two steps.
constexpr int64_t kPowerStep = 4930;
// 10^4933 already overflows the extended range; building more of it changes nothing.
constexpr int64_t kOverflowingPower = 4933;

bool is_blank(char ch) {
  return ch == ' ' || ch == '\t';
}
bool is_decimal_digit(char ch) {
  return ch >= '0' && ch <= '9';
}

// 1-based position of text[at]; one past the end when the text ended too early.
int position_of(size_t at) {
  return static_cast<int>(at) + 1;
}

uint32_t digit_value(char ch) {
  if (ch >= '0' && ch <= '9') return static_cast<uint32_t>(ch - '0');
  if (ch >= 'A' && ch <= 'F') return static_cast<uint32_t>(ch - 'A' + 10);
  if (ch >= 'a' && ch <= 'f') return static_cast<uint32_t>(ch - 'a' + 10);
  return 16;
}

// Built from 1 by successive multiplications by 10, each rounded to extended, so that every
// text gets the same value on every machine.
long double power_of_ten(int64_t exponent) {
  const int64_t steps = std::min(exponent, kOverflowingPower);
  long double power = 1.0L;
  for (int64_t i = 0; i < steps; ++i) power = fp_barrier(power * 10.0L);
  return power;
}

long double scale_by_power_of_ten(long double value, int64_t exponent) {
  const bool up = exponent > 0;
  int64_t remaining = exponent < 0 ? -exponent : exponent;
  clear_fp_errors();
  const auto apply = [&](int64_t count) {
    const long double power = fp_checked(power_of_ten(count));
    value = fp_checked(up ? value * power : value / power);
  };
  if (remaining > kPowerStep) {
    apply(kPowerStep);
    remaining -= kPowerStep;
  }
  apply(remaining);
  return value;
}

}  // namespace

ParsedInteger PARSE_INTEGER(std::string_view text) {
  if (text.size() > kMaxTextLength) return {0, kTooLongPosition};
  const size_t end = text.size();
  size_t at = 0;
  while (at < end && is_blank(text[at])) ++at;
  bool negative = false;
  if (at < end && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  uint32_t base = 10;
  if (at < end) {
    const char prefix = text[at];
    if (prefix == '$' || prefix == 'x' || prefix == 'X') {
      base = 16;
      ++at;
    } else if (prefix == '%') {
      base = 2;
      ++at;
    } else if (prefix == '&') {
      base = 8;
      ++at;
    } else if (prefix == '0' && at + 1 < end && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
      base = 16;
      at += 2;
    }
  }
  while (at + 1 < end && text[at] == '0') ++at;
  if (at >= end) return {0, position_of(at)};

  const uint32_t limit = base != 10 ? 0xffffffffu : negative ? 0x80000000u : 0x7fffffffu;
  uint32_t value = 0;
  for (; at < end; ++at) {
    const uint32_t digit = digit_value(text[at]);
    if (digit >= base || value > (limit - digit) / base) return {0, position_of(at)};
    value = value * base + digit;
  }
  if (negative) value = 0u - value;
  return {static_cast<int32_t>(value), 0};
}

ParsedReal PARSE_REAL(std::string_view text) {
  if (text.size() > kMaxTextLength) return {0.0L, kTooLongPosition};
  const size_t end = text.size();
  size_t at = 0;
  while (at < end && is_blank(text[at])) ++at;
  bool negative = false;
  if (at < end && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

  // Every digit, before and after the point, goes into one extended mantissa.
  long double mantissa = 0.0L;
  bool any_digit = false;
  int64_t decimals = 0;
  bool in_fraction = false;
  for (; at < end; ++at) {
    if (is_decimal_digit(text[at])) {
      mantissa = fp_barrier(mantissa * 10.0L + (text[at] - '0'));
      any_digit = true;
      decimals += in_fraction;
    } else if (text[at] == '.' && !in_fraction) {
      in_fraction = true;
    } else {
      break;
    }
  }
  if (!any_digit) return {0.0L, position_of(at)};

  bool negative_exponent = false;
  uint32_t exponent_digits = 0;  // wraps like the 32-bit integer it is
  if (at < end && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < end && (text[at] == '+' || text[at] == '-')) negative_exponent = text[at++] == '-';
    if (at >= end || !is_decimal_digit(text[at])) return {0.0L, position_of(at)};
    for (; at < end && is_decimal_digit(text[at]); ++at) {
      exponent_digits = exponent_digits * 10u + static_cast<uint32_t>(text[at] - '0');
    }
  }
  const int64_t exponent = static_cast<int32_t>(exponent_digits);
  const int64_t power = negative_exponent ? -(exponent + decimals) : exponent - decimals;
  // Scaled before the rest of the text is looked at: a value too large raises its error even
  // when the text turns out to be unreadable.
  const long double value = scale_by_power_of_ten(negative ? -mantissa : mantissa, power);
  if (at < end) return {0.0L, position_of(at)};
  return {value, 0};
}

double STORE_REAL(long double value) {
  clear_fp_errors();
  const double stored = fp_checked(static_cast<double>(value));
  // An infinite or undefined value stores without raising a flag; it must not pass either.
  if (std::isnan(stored)) throw FloatingPointError(kInvalidFloatingPointOperation);
  if (std::isinf(stored)) throw FloatingPointError(kFloatingPointOverflow);
  return stored;
}

}  // namespace zentrel
