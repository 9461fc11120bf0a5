/*
 * Consumes the text from the front, one byte or one whole UTF-8 sequence at a time, and cuts what
 * it has written off the view until nothing is left.
 */
#include "text/printable_text.h"

#include <cstdio>

#include "text/utf8.h"

namespace zentrel {

namespace {

void append_hex_escape(std::string& out, unsigned char byte) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(byte));
  out += escape;
}

}  // namespace

std::string printable_text(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.front());
    std::size_t length = 1;
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte < 0x20 || byte == 0x7f) {
      append_hex_escape(out, byte);
    } else if ((length = utf8_sequence_length(text)) == 0) {
      append_hex_escape(out, byte);
      // The failed lookup left length at 0, which would never advance the loop. Only the offending
      // byte is consumed, so decoding resumes at the next one.
      length = 1;
    } else {
      // C1 control characters (U+0080 to U+009F) command some terminals too.
      const bool c1 = length == 2 && byte == 0xc2 && static_cast<unsigned char>(text[1]) < 0xa0;
      if (c1) {
        // U+0085, the bytes C2 85, comes out as \xc2\x85.
        append_hex_escape(out, byte);
        append_hex_escape(out, static_cast<unsigned char>(text[1]));
      } else {
        out.append(text.substr(0, length));
      }
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace zentrel
