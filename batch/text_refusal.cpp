#include "batch/text_refusal.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "batch/text_reading.h"
#include "text/input_excerpt.h"
#include "text/number_text.h"

namespace zentrel {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

bool reads(Parameter parameter, std::string_view text) {
  return read_as_batch(parameter, text).kind == TextReading::Kind::kRead;
}

bool reads_as_real(std::string_view text) {
  try {
    return PARSE_REAL(text).error_position == 0;
  } catch (const std::exception&) {
    return false;  // too large: no hint of a value
  }
}

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "95" as a fraction, "0.95", by moving the decimal point in the text: no rounding. Empty when
// the text is not plain digits with at most one point.
std::string percent_as_fraction(std::string_view number) {
  std::string sign;
  if (!number.empty() && (number.front() == '-' || number.front() == '+')) {
    if (number.front() == '-') sign = "-";
    number.remove_prefix(1);
  }
  const std::size_t point = number.find('.');
  const std::string_view whole = number.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
  if (whole.empty() && fraction.empty()) return "";
  if (!all_digits(whole) || !all_digits(fraction)) return "";
  std::string digits = std::string(whole) + std::string(fraction);
  std::ptrdiff_t point_at = static_cast<std::ptrdiff_t>(whole.size()) - 2;
  if (point_at < 1) {
    digits.insert(0, static_cast<std::size_t>(1 - point_at), '0');
    point_at = 1;
  }
  std::string integer = digits.substr(0, static_cast<std::size_t>(point_at));
  std::string decimals = digits.substr(static_cast<std::size_t>(point_at));
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
  decimals.erase(decimals.find_last_not_of('0') + 1);
  return sign + integer + (decimals.empty() ? "" : "." + decimals);
}

std::string fraction_hint(std::string_view real_text) {
  const long double value = PARSE_REAL(real_text).value;
  const long double low = std::floor(value);
  const long double high = std::ceil(value);
  const std::string need = "a whole number is needed";
  if (!(low >= std::numeric_limits<int32_t>::min() && high <= std::numeric_limits<int32_t>::max()))
    return need;
  const std::string low_text = FORMAT_INTEGER(static_cast<int64_t>(low));
  if (low == high) return need + ": write " + low_text;
  return need + ": write " + low_text + " or " + FORMAT_INTEGER(static_cast<int64_t>(high));
}

// The text's longest start that reads, when a blank or a letter follows it: "30 animals".
std::optional<std::string_view> number_before_unit(Parameter parameter, std::string_view text) {
  for (std::size_t end = text.size(); end-- > 1;) {
    const auto next = static_cast<unsigned char>(text[end]);
    if (!is_blank(text[end]) && std::isalpha(next) == 0) continue;
    const std::string_view start = trimmed(text.substr(0, end));
    if (!start.empty() && reads(parameter, start)) return start;
  }
  return std::nullopt;
}

}  // namespace

std::string unreadable_text_hint(Parameter parameter, std::string_view text) {
  const bool whole = describe(parameter).whole();
  const std::string_view core = trimmed(text);
  if (core.empty())
    return whole ? "an empty text: write a whole number" : "an empty text: write a number";
  if (core != text && reads(parameter, core))
    return "blanks around the number: write " + std::string(core);
  if (core.back() == '%') {
    const std::string_view number = trimmed(core.substr(0, core.size() - 1));
    const std::string fraction = percent_as_fraction(number);
    if (!fraction.empty() && !whole) return "a percent? write " + fraction;
    if (!fraction.empty()) return "a percent? write a whole number";
  }
  if (std::count(core.begin(), core.end(), ',') == 1) {
    const std::size_t comma = core.find(',');
    if (whole && core.size() - comma == 4 && reads(parameter, std::string(core).erase(comma, 1)))
      return "a thousands separator? write " + std::string(core).erase(comma, 1);
    std::string pointed(core);
    pointed[comma] = '.';
    if (reads_as_real(pointed))
      return "a decimal comma? " + (whole ? fraction_hint(pointed) : "write " + pointed);
  }
  if (whole && reads_as_real(core)) return fraction_hint(core);
  if (const auto number = number_before_unit(parameter, core))
    return "a unit after the number? write " + std::string(*number);
  return whole ? "not a whole number" : "not a number";
}

std::string unreadable_text_refusal(std::string_view where, Parameter parameter,
                                    std::string_view text) {
  return std::string(where) + " \"" + input_excerpt(text) +
         "\": " + unreadable_text_hint(parameter, text);
}

std::optional<std::string> parameter_texts_refusal(const ParameterTexts& texts) {
  for (const Parameter parameter : kReadingOrder) {
    const TextReading reading = read_as_batch(parameter, texts[parameter]);
    if (reading.kind == TextReading::Kind::kStops) return std::nullopt;
    if (reading.kind == TextReading::Kind::kZero)
      return unreadable_text_refusal("--" + std::string(describe(parameter).option), parameter,
                                     texts[parameter]);
  }
  return std::nullopt;
}

}  // namespace zentrel
