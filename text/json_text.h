#pragma once

// The few pieces of JSON the summaries and tables need.

#include <cstdint>
#include <string>
#include <string_view>

namespace zentrel {

// A JSON string literal, always valid UTF-8: quotes, backslashes and control bytes (and DEL)
// escaped; well-formed UTF-8 kept as it is; each byte that is not part of well-formed UTF-8
// replaced by U+FFFD, the replacement character (JSON has no escape for a raw byte).
std::string json_string(std::string_view text);

// The shortest decimal text that reads back as the same binary64 value (finite values only).
std::string json_number(double value);
std::string json_number(int64_t value);

}  // namespace zentrel
