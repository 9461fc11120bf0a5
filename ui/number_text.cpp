#include "ui/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/errors.h"
#include "model/fp_check.h"

namespace zentrel {
namespace {

constexpr size_t kMaxTextLength = 255;
constexpr int kTooLongPosition = 256;

// The largest power of ten applied in one step: the extended range reaches down to about
// 10^-4951 but only up to about 10^4932, so larger powers are applied in two steps.
constexpr int64_t kPowerStep = 4930;
// 10^4933 already overflows the extended range; building more of it changes nothing.
constexpr int64_t kOverflowingPower = 4933;

// Fractions are rounded exactly only while significand × 10^decimals fits 128 bits.
constexpr int kMaxDecimals = 19;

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

// The rounding nudge, c ≈ 1.0842021725e-19, given by its exact bytes (low byte first).
long double rounding_nudge() {
  static constexpr unsigned char kBytes[10] = {0xce, 0xa1, 0x59, 0x07, 0x00,
                                               0x00, 0x00, 0x80, 0xc0, 0x3f};
  long double nudge = 0.0L;
  std::memcpy(&nudge, kBytes, sizeof kBytes);
  return nudge;
}

// floor(fraction × scale + 1/2) without any rounding, for 0 <= fraction < 2: the fraction is
// its 64-bit significand times 2^-shift, and the product stays below 2^128.
uint64_t round_scaled_fraction(long double fraction, uint64_t scale) {
  unsigned char bytes[10];
  std::memcpy(bytes, &fraction, sizeof bytes);
  uint64_t significand = 0;
  std::memcpy(&significand, bytes, sizeof significand);
  if (significand == 0) return 0;
  const int biased_exponent = (bytes[8] | bytes[9] << 8) & 0x7fff;
  const int shift = 16383 + 63 - std::max(biased_exponent, 1);  // at least 63 below 2
  if (shift > 128) return 0;                                    // the product is then below a half
  const unsigned __int128 product = static_cast<unsigned __int128>(significand) * scale;
  // (product + 2^(shift-1)) >> shift, without overflowing the sum.
  const unsigned __int128 halves = product >> (shift - 1);
  return static_cast<uint64_t>((halves + 1) >> 1);
}

// Values of 2^64 or more hold no fraction; never reached by the model, whose values stay
// below 2^63.
[[gnu::noinline]] std::string huge_integer_text(long double value) {
  char digits[4960];
  const int length = std::snprintf(digits, sizeof digits, "%.0Lf", value);
  return std::string(digits, static_cast<size_t>(length));
}

void append_unsigned(std::string& text, uint64_t value) {
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

// The fixed notation with halves rounded up, the nudge applied to the fraction alone.
std::string fixed_text(long double value, int width, int decimals, char separator) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  std::string text;
  if (std::isnan(value)) {
    text = "nan";
  } else if (value < 0) {
    text = '-';
    text += fixed_text(-value, 0, decimals, separator);
  } else if (std::isinf(value)) {
    text = "inf";
  } else if (value >= 0x1p64L) {
    text = huge_integer_text(value);
    if (decimals > 0) text.append(1, separator).append(static_cast<size_t>(decimals), '0');
  } else {
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    uint64_t whole = static_cast<uint64_t>(value);
    const long double fraction = value - static_cast<long double>(whole);
    const long double nudged = fp_barrier(fraction + fp_barrier(fraction * rounding_nudge()));
    uint64_t scaled = round_scaled_fraction(nudged, scale);
    if (scaled == scale) {
      ++whole;  // a fraction is left only below 2^63, so this cannot wrap
      scaled = 0;
    }
    append_unsigned(text, whole);
    if (decimals > 0) {
      text += separator;
      const size_t start = text.size();
      text.append(static_cast<size_t>(decimals), '0');
      for (size_t i = text.size(); i > start; scaled /= 10) {
        text[--i] = static_cast<char>('0' + scaled % 10);
      }
    }
  }
  if (text.size() < static_cast<size_t>(std::max(width, 0))) {
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  return text;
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

std::string FORMAT_FIXED(long double value, int width, int decimals) {
  return fixed_text(value, width, decimals, '.');
}

// Only the number of decimals matters: the characters after the pattern's ".".
std::string FORMAT_PATTERN(std::string_view pattern, long double value, char decimal_separator) {
  const size_t point = pattern.find('.');
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
  return fixed_text(value, 0, decimals, decimal_separator);
}

std::string FORMAT_INTEGER(int64_t value) {
  char digits[kIntegerTextMax];
  return std::string(digits, FORMAT_INTEGER(value, digits));
}

char* FORMAT_INTEGER(int64_t value, char* out) {
  return std::to_chars(out, out + kIntegerTextMax, value).ptr;
}

}  // namespace zentrel
