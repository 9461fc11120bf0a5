#pragma once

// The pieces of a shard file's JSON that its readers and writers share: doubles as exact texts,
// whole numbers checked against their type.

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zentrel {

// A double as the shortest text that reads back to the same double (also inf and nan, which
// JSON numbers cannot hold), so that a merge measures exactly what the shard ran.
std::string double_text(double value);
// The double of such a text, or std::invalid_argument.
double read_double_text(std::string_view text);

// A whole number of type T, or std::invalid_argument: a float or a number out of T's range is not
// one (nlohmann's get would convert it, and a float out of range has no conversion at all).
template <class T>
T whole(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    const auto n = value.get<uint64_t>();
    if (n > static_cast<uint64_t>(std::numeric_limits<T>::max()))
      throw std::invalid_argument("out of range");
    return static_cast<T>(n);
  }
  if (!value.is_number_integer()) throw std::invalid_argument("not a whole number");
  const auto n = value.get<int64_t>();
  if (n < 0 && !std::numeric_limits<T>::is_signed) throw std::invalid_argument("negative");
  if ((n < 0 && n < static_cast<int64_t>(std::numeric_limits<T>::min())) ||
      (n > 0 && static_cast<uint64_t>(n) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
    throw std::invalid_argument("out of range");
  return static_cast<T>(n);
}

}  // namespace zentrel
