/*
 * Rebuilds the text from the front, one byte or UTF-8 sequence per round, and either keeps the
 * piece or substitutes a visible character. ASCII controls are settled first; the code point is
 * computed only once the sequence is known to be well-formed.
 */
#include "text/markup_text.h"

#include "text/utf8.h"

namespace zentrel {

namespace {

constexpr std::string_view kReplacementCharacter = "\xef\xbf\xbd";  // U+FFFD

// The code point of a well-formed sequence of `length` bytes.
char32_t code_point(std::string_view sequence, std::size_t length) {
  // Indexed by sequence length; entry 0 is filler. For C3 A9 the lead gives 3, then 3 << 6 | 0x29
  // is U+00E9.
  static constexpr unsigned char kLeadMask[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
  char32_t point = static_cast<unsigned char>(sequence[0]) & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i)
    point = (point << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3f);
  return point;
}

bool unfit(char32_t point) {
  const bool c1_control = point >= 0x80 && point <= 0x9f;
  // The mask drops the plane and the lowest bit, so U+FFFE and U+1FFFF both match.
  const bool noncharacter = (point >= 0xfdd0 && point <= 0xfdef) || (point & 0xfffe) == 0xfffe;
  return c1_control || noncharacter;
}

// U+2400 plus the byte, or U+2421 for DEL, in UTF-8: E2 90 80 + byte.
void append_control_picture(std::string& out, unsigned char byte) {
  // Byte 0x1b becomes E2 90 9B, and DEL, mapped to 0x21, becomes E2 90 A1.
  const unsigned picture = byte == 0x7f ? 0x21 : byte;
  out += "\xe2";
  out += static_cast<char>(0x90 + (picture >> 6));
  out += static_cast<char>(0x80 + (picture & 0x3f));
}

}  // namespace

std::string markup_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.front());
    std::size_t length = 1;
    if (byte == '\t' || byte == '\n') {
      out += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7f) {
      append_control_picture(out, byte);
    } else if ((length = utf8_sequence_length(text)) == 0) {
      out += kReplacementCharacter;
      // Steps over the one bad byte; length is 0 here and would stall the loop.
      length = 1;
    } else if (unfit(code_point(text, length))) {
      out += kReplacementCharacter;
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace zentrel
