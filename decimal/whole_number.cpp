/*
 * Reads bounded integers from digit text; the list reader passes each item through the single
 * reader, so one bad item refuses the whole list.
 */
#include "decimal/whole_number.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace zentrel {

std::optional<uint64_t> parse_whole(const std::string& text, uint64_t smallest, uint64_t largest) {
  if (text.empty()) return std::nullopt;
  // strtoull alone would take "-1" as 2^64 - 1.
  for (const char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  // Cleared because strtoull leaves errno alone on success; an overflow returns the maximum, which
  // `largest` may allow.
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value < smallest || value > largest) return std::nullopt;
  return value;
}

std::optional<std::vector<uint64_t>> parse_whole_list(const std::string& text, uint64_t smallest,
                                                      uint64_t largest) {
  std::vector<uint64_t> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // Without a comma, substr stops at the text's end; "5," yields an empty last item, so it is
    // refused.
    const auto value = parse_whole(text.substr(start, comma - start), smallest, largest);
    if (!value || std::find(values.begin(), values.end(), *value) != values.end())
      return std::nullopt;
    values.push_back(*value);
    if (comma == std::string::npos) return values;
    start = comma + 1;
  }
}

}  // namespace zentrel
