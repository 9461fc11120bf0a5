/*
 * Formats a number with std::to_chars, which ignores the locale, unless the user's own text is at
 * hand.
 */
#include "scenario/value_text.h"

#include <charconv>

namespace zentrel {

std::string value_text(double value) {
  // Room enough: the longest shortest-form double takes 24 characters, as in
  // -2.2250738585072014e-308.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string value_text(double value, std::string_view typed) {
  return typed.empty() ? value_text(value) : std::string(typed);
}

}  // namespace zentrel
