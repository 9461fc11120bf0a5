/*
 * Converts litter sizes and mating systems between option texts and the values a scenario holds.
 * Each reader returns an empty optional on success and otherwise a message naming the option, and
 * it writes its output only once the whole text has passed. The writers produce the same syntax,
 * with a mating value of 0 standing for "any".
 */
#include "batch/birth_texts.h"

#include <cmath>
#include <limits>

#include "batch/real_text.h"
#include "text/input_excerpt.h"
#include "text/json_text.h"

namespace zentrel {

namespace {

// Plain decimal digits, up to the largest 32-bit integer.
std::optional<int32_t> read_whole(std::string_view text) {
  // Ten digits are as many as the largest 32-bit integer has, so the 64-bit sum below cannot
  // overflow before the range check. Leading zeros count towards the ten.
  if (text.empty() || text.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::string quoted(std::string_view text) {
  return "\"" + shortened_text(std::string(text)) + "\"";
}

}  // namespace

std::optional<std::string> read_litter_text(LitterSizes& litter, const std::string& option,
                                            std::string_view text) {
  const std::string whole = option + " " + quoted(text) + ": ";
  if (text.empty())
    return whole + "needs litter sizes with their probabilities, such as 1:0.6,2:0.4";
  LitterSizes read;
  read.sizes.clear();
  read.probabilities.clear();
  double sum = 0.0;
  for (std::size_t start = 0, item = 1;; ++item) {
    // For the last item `end` is npos, and substr cuts the oversized length to what remains. A
    // trailing comma, as in "1:1,", leaves an empty second item, which is refused for its missing
    // colon.
    const std::size_t end = text.find(',', start);
    const std::string_view entry = text.substr(start, end - start);
    const std::string place = "item " + std::to_string(item) + " " + quoted(entry);
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos)
      return whole + place + " needs SIZE:P, a size and its probability";
    const auto size = read_whole(entry.substr(0, colon));
    if (!size || *size < 1 || *size > kLargestLitter)
      return whole + place + " needs a size from 1 to " + std::to_string(kLargestLitter);
    for (const int32_t before : read.sizes)
      if (before == *size)
        return whole + place + " gives the size " + std::to_string(*size) + " again";
    const auto p = read_real_text(entry.substr(colon + 1));
    // The range is tested in negated form so that a NaN, which fails every comparison, is refused
    // too.
    if (!p || !(*p >= 0.0 && *p <= 1.0)) return whole + place + " needs a probability from 0 to 1";
    read.sizes.push_back(*size);
    read.probabilities.push_back(*p);
    sum += *p;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Decimal fractions seldom add up to exactly 1 in binary, hence the tolerance: 1:0.6,2:0.3 sums
  // to about 0.9 and is refused, while 1:0.6,2:0.4 passes.
  if (!(std::fabs(sum - 1.0) <= 1e-9))
    return whole + "the probabilities sum to " + json_number(sum) + ", not 1";
  // Assigned only after the last check, so a refused text leaves the caller's litter untouched.
  litter = std::move(read);
  return std::nullopt;
}

std::string litter_text(const LitterSizes& litter) {
  std::string text;
  for (std::size_t k = 0; k < litter.sizes.size(); ++k) {
    if (k > 0) text += ',';
    text += std::to_string(litter.sizes[k]) + ":" + json_number(litter.probabilities[k]);
  }
  return text;
}

std::optional<std::string> read_mating_text(int32_t& polygyny, const std::string& option,
                                            std::string_view text) {
  if (text == "any") {
    polygyny = 0;
    return std::nullopt;
  }
  constexpr std::string_view kPolygyny = "polygyny:";
  const auto h =
      text.starts_with(kPolygyny) ? read_whole(text.substr(kPolygyny.size())) : std::nullopt;
  // "polygyny:0" is refused because 0 already means "any"; an accepted H is thus at least 1 and
  // mating_text can tell the two apart.
  if (!h || *h < 1)
    return option + " needs any, or polygyny:H with H a whole number from 1 to " +
           std::to_string(std::numeric_limits<int32_t>::max()) + ", not " + quoted(text);
  polygyny = *h;
  return std::nullopt;
}

std::string mating_text(int32_t polygyny) {
  return polygyny == 0 ? "any" : "polygyny:" + std::to_string(polygyny);
}

}  // namespace zentrel
