// Writing numbers: the extinction estimate, the averages and the integers of the results file.
// Fractions are rounded exactly, halves up, after a tiny nudge that makes values a hair below a
// half-unit (as a quotient of integers may be in extended precision) round up too.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/fp_check.h"
#include "text/number_text.h"

namespace zentrel {
namespace {

// Fractions are rounded exactly only while significand × 10^decimals fits 128 bits.
constexpr int kMaxDecimals = 19;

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
