#pragma once

// The few pieces of JSON the summaries and tables need.

#include <cstdint>
#include <string>
#include <string_view>

namespace zentrel {

// A JSON string literal: quotes, backslashes and control bytes escaped; other bytes as they are.
std::string json_string(std::string_view text);

// The shortest decimal text that reads back as the same binary64 value (finite values only).
std::string json_number(double value);
std::string json_number(int64_t value);

}  // namespace zentrel
