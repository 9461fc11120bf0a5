/*
 * Expands a range by turning its three numbers into whole numbers of one common decimal unit, so
 * that counting and stepping are exact and no rounding builds up. RangeReader checks each number
 * and words every error with the full range in front. The direction and the count are settled
 * before any value is built, and each value is then turned back into plain text.
 */
#include "decimal/decimal_range.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/study_input_error.h"
#include "decimal/decimal_natural.h"
#include "decimal/decimal_text.h"
#include "text/input_excerpt.h"

namespace zentrel {

namespace {

// A whole number with a sign: a range's numbers, all scaled by the same power of ten.
struct SignedNatural {
  bool negative = false;
  std::string magnitude = "0";
};

// Opposite signs subtract the smaller magnitude from the larger, as subtract_naturals requires,
// and the larger one gives the sign. Equal magnitudes give the default, a zero that is not
// negative.
SignedNatural add(const SignedNatural& a, const SignedNatural& b) {
  if (a.negative == b.negative) return {a.negative, add_naturals(a.magnitude, b.magnitude)};
  const int order = compare_naturals(a.magnitude, b.magnitude);
  if (order == 0) return {};
  if (order > 0) return {a.negative, subtract_naturals(a.magnitude, b.magnitude)};
  return {b.negative, subtract_naturals(b.magnitude, a.magnitude)};
}

int sign(const SignedNatural& number) {
  if (number.magnitude == "0") return 0;
  return number.negative ? -1 : 1;
}

class RangeReader {
 public:
  RangeReader(std::string_view from, std::string_view to, std::string_view step)
      : range_(delimited_excerpt(std::string(from) + ":" + std::string(to) + ":" +
                                 std::string(step))) {}

  // Never returns, which lets `read` use the number right after its checks.
  [[noreturn]] void fail(const std::string& problem) const {
    throw StudyInputError("the range " + range_ + " " + problem);
  }

  DecimalNumber read(std::string_view text, const char* role) const {
    const std::string name = role;
    const std::string a_name = (name == "end" ? "an " : "a ") + name;
    if (text.empty()) fail("has an empty " + name);
    const std::optional<DecimalNumber> number = read_decimal(text);
    if (!number)
      fail("has " + a_name + " that is not a decimal number: " + delimited_excerpt(text));
    // Counts the digits of the coefficient, which has no outer zeros, so 1000 counts as one digit.
    // Together with the power limit below this bounds the scale at 139: a first digit at 1e-100
    // and 39 more after it.
    if (number->coefficient.size() > static_cast<std::size_t>(kRangeMaxDigits))
      fail("has " + a_name + " with more than " + std::to_string(kRangeMaxDigits) +
           " significant digits");
    if (!number->is_zero() && std::abs(number->magnitude()) > kRangeMaxPower)
      fail("has " + a_name + " beyond the powers of ten from 1e-" + std::to_string(kRangeMaxPower) +
           " to 1e" + std::to_string(kRangeMaxPower) + ": " + delimited_excerpt(text));
    return *number;
  }

 private:
  std::string range_;
};

}  // namespace

std::vector<std::string> expand_decimal_range(std::string_view from, std::string_view to,
                                              std::string_view step, std::size_t max_values,
                                              std::string_view why_max) {
  const RangeReader reader(from, to, step);
  const std::array<DecimalNumber, 3> numbers{reader.read(from, "start"), reader.read(to, "end"),
                                             reader.read(step, "step")};

  // One scale for all three, so that every value is a whole number of the finest unit.
  long long scale = 0;
  // The scale only grows from 0, so whole numbers keep their unit. For 1:0:-0.25 it becomes 2, and
  // the numbers become 100, 0 and -25.
  for (const DecimalNumber& number : numbers) scale = std::max(scale, -number.exponent);
  std::array<SignedNatural, 3> scaled;
  for (std::size_t i = 0; i < numbers.size(); ++i)
    scaled[i] = {numbers[i].negative, scaled_digits(numbers[i], scale)};
  const auto& [first, last, increment] = scaled;

  // Must come before the division below, which needs a divisor above zero.
  if (sign(increment) == 0) reader.fail("has a zero step");
  const SignedNatural span = add(last, {!first.negative, first.magnitude});  // last - first
  if (sign(span) != 0 && sign(span) != sign(increment))
    reader.fail(sign(span) > 0 ? "has a negative step but counts up to its end"
                               : "has a positive step but counts down to its end");

  // The signs agree by now, so magnitudes are enough. 1:0:-0.25 gives 100 / 25 + 1 = 5 values;
  // 0:1:0.3 gives 10 / 3 + 1 = 4, ending at 0.9; equal ends give 1.
  const std::string count = add_naturals(divide_naturals(span.magnitude, increment.magnitude), "1");
  // Compared as text because the count may not fit a built-in type; once it is within max_values,
  // the conversion below cannot overflow.
  if (compare_naturals(count, std::to_string(max_values)) > 0)
    reader.fail("gives " + count + " values, more than the " + std::to_string(max_values) +
                " allowed" + std::string(why_max));

  std::vector<std::string> values;
  const std::size_t total = std::stoull(count);
  values.reserve(total);
  SignedNatural value = first;
  for (std::size_t i = 0; i < total; ++i) {
    values.push_back(plain_decimal_text(value.negative, value.magnitude, scale));
    value = add(value, increment);
  }
  return values;
}

}  // namespace zentrel
