/*
 * Converts doubles to and from text with std::to_chars and std::from_chars, which ignore the
 * locale.
 */
#include "study_output/shard_json.h"

namespace zentrel {

std::string double_text(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

double read_double_text(std::string_view text) {
  double number = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  // Trailing characters fail too: "1.5x" stops at the x, short of the end.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size())
    throw std::invalid_argument("not a number");
  return number;
}

}  // namespace zentrel
