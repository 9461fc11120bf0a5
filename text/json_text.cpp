/*
 * Turns single values into JSON text. Strings are consumed from the front, one escape or UTF-8
 * sequence per round, while numbers are formatted without regard to the locale.
 */
#include "text/json_text.h"

#include <charconv>
#include <cstdio>

#include "text/utf8.h"

namespace zentrel {

namespace {

// U+FFFD in UTF-8: what every byte that is not part of well-formed UTF-8 becomes.
constexpr std::string_view kReplacementCharacter = "\xef\xbf\xbd";

}  // namespace

std::string json_string(std::string_view text) {
  std::string quoted = "\"";
  while (!text.empty()) {
    const char c = text.front();
    std::size_t length = 1;
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          quoted += escape;
        } else if ((length = utf8_sequence_length(text)) == 0) {
          quoted += kReplacementCharacter;
          // The failed check left length at 0, which would remove nothing and loop forever.
          length = 1;
        } else {
          quoted.append(text.substr(0, length));
        }
    }
    text.remove_prefix(length);
  }
  return quoted + "\"";
}

std::string json_number(double value) {
  // The longest result, such as -2.2250738585072014e-308, has 24 characters; to_chars adds no
  // terminator, so result.ptr marks the end.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general);
  return std::string(text, result.ptr);
}

std::string json_number(int64_t value) {
  return std::to_string(value);
}

}  // namespace zentrel
