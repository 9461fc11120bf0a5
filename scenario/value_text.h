#pragma once

// A parameter's value as its messages show it.

#include <string>
#include <string_view>

namespace zentrel {

// The shortest decimal text that reads back as `value` ("nan", "inf" and "-inf" as they are), so
// that a message never shows a refused value rounded onto an allowed one (1.0000001 is not "1").
std::string value_text(double value);

// `typed` when the user's text is known, else value_text(value).
std::string value_text(double value, std::string_view typed);

}  // namespace zentrel
