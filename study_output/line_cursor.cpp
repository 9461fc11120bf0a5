#include "study_output/line_cursor.h"

namespace zentrel {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument("not a hex digit");
}

// Puts six bits in each following byte and the rest in the first: U+20AC becomes E2 82 AC. It does
// not look for surrogates, so the caller must have ruled them out.
void append_utf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The length of the well-formed UTF-8 sequence at `at` (before `end`), or 0: no overlong form,
// no surrogate, nothing above U+10FFFF (the Unicode standard's table of well-formed bytes).
std::size_t utf8_length(const unsigned char* at, const unsigned char* end) {
  const unsigned char b = at[0];
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;
  // C0 and C1 are left out because they could only begin overlong forms.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    // Only the second byte's range depends on the first. After E0 it starts at A0, which bars
    // overlong forms; after ED it stops at 9F, so ED A0 80, which would be U+D800, is refused. F0
    // and F4 narrow it likewise for overlong forms and for code points above U+10FFFF.
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the bytes after the first are read, as the line may end inside a sequence.
  if (static_cast<std::size_t>(end - at) < n) return 0;
  if (at[1] < low || at[1] > high) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (at[i] < 0x80 || at[i] > 0xBF) return 0;
  return n;
}

}  // namespace

// Starts at the opening quote and leaves the cursor just past the closing one. A string without a
// closing quote throws.
std::string LineCursor::text() {
  expect("\"");
  std::string out;
  while (true) {
    if (at_ == end_) throw std::invalid_argument("a string cut short");
    const auto c = static_cast<unsigned char>(*at_);
    if (c == '"') {
      ++at_;
      return out;
    }
    if (c < 0x20) throw std::invalid_argument("a control character in a string");
    if (c >= 0x80) {
      const std::size_t n = utf8_length(reinterpret_cast<const unsigned char*>(at_),
                                        reinterpret_cast<const unsigned char*>(end_));
      if (n == 0) throw std::invalid_argument("not UTF-8");
      // The whole sequence is copied at once, so its later bytes are not looked at again as
      // characters.
      out.append(at_, n);
      at_ += n;
      continue;
    }
    ++at_;
    if (c != '\\') {
      out += static_cast<char>(c);
      continue;
    }
    if (at_ == end_) throw std::invalid_argument("an escape cut short");
    const char e = *at_++;
    switch (e) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case '/':
        out += '/';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        // Reads the four hex digits of one UTF-16 unit, checking first that four characters are
        // left.
        const auto unit = [&] {
          if (end_ - at_ < 4) throw std::invalid_argument("an escape cut short");
          uint32_t value = 0;
          for (int i = 0; i < 4; ++i) value = value * 16 + static_cast<uint32_t>(hex_digit(*at_++));
          return value;
        };
        uint32_t code = unit();
        if (code >= 0xDC00 && code <= 0xDFFF) throw std::invalid_argument("a lone surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
          expect("\\u");
          const uint32_t second = unit();
          if (second < 0xDC00 || second > 0xDFFF) throw std::invalid_argument("a lone surrogate");
          code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
        }
        append_utf8(out, code);
        break;
      }
      default:
        throw std::invalid_argument("not an escape");
    }
  }
}

void LineCursor::expect_end() {
  for (; at_ < end_; ++at_)
    if (*at_ != ' ' && *at_ != '\t' && *at_ != '\n' && *at_ != '\r')
      throw std::invalid_argument("more after the line's end");
}

}  // namespace zentrel
