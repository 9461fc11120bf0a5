/*
 * Turns a text of digits into a number within bounds, or none. The digits are checked first
 * because strtoull itself would accept blanks and a sign.
 */
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace zentrel {

// Plain decimal digits only, from `smallest` to `largest`.
inline std::optional<uint64_t> parse_whole(const std::string& text, uint64_t smallest,
                                           uint64_t largest) {
  // Twenty digits are enough for 18446744073709551615, the largest 64-bit value.
  if (text.empty() || text.size() > 20) return std::nullopt;
  for (const char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value < smallest || value > largest) return std::nullopt;
  return value;
}

}  // namespace zentrel
