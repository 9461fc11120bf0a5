// JSON string literals are valid UTF-8 JSON for any bytes; numbers read back exactly.

#include "text/json_text.h"

#include <gtest/gtest.h>

#include <string>

#include "text/utf8.h"

namespace zentrel {
namespace {

// A table compares whole literals, quotes included, for chosen texts. A sweep over byte pairs then
// checks properties instead of exact texts: it walks each literal with utf8_sequence_length and
// looks for ill-formed sequences and raw control bytes. Numbers are checked separately, as text.
struct JsonStringCase {
  const char* name;
  std::string text;
  std::string literal;
};

class JsonString : public ::testing::TestWithParam<JsonStringCase> {};

TEST_P(JsonString, EscapesOrReplacesWhatJsonCannotHold) {
  EXPECT_EQ(json_string(GetParam().text), GetParam().literal);
}

// U+FFFD in UTF-8, the character that takes the place of a byte that is not valid UTF-8.
const std::string kReplacement = "\xef\xbf\xbd";

// Replacement goes byte by byte, not once per broken sequence: the two bytes left of a cut
// three-byte character give two marks, and an encoded surrogate gives three. The byte 0x7f is
// escaped too, although JSON would allow it raw.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonString,
    ::testing::Values(
        JsonStringCase{"plain", "output.txt", "\"output.txt\""},
        JsonStringCase{"quote_and_backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        JsonStringCase{"line_ends_and_tab", "\n\r\t", "\"\\n\\r\\t\""},
        JsonStringCase{"control_bytes", std::string("\x01\x1b\x7f", 3),
                       "\"\\u0001\\u001b\\u007f\""},
        JsonStringCase{"nul", std::string(1, '\0'), "\"\\u0000\""},
        JsonStringCase{"utf8_kept", "r\xc3\xa9sultats \xf0\x9f\x90\xbe",
                       "\"r\xc3\xa9sultats \xf0\x9f\x90\xbe\""},
        JsonStringCase{"latin1_byte", "r\xe9sultat", "\"r" + kReplacement + "sultat\""},
        JsonStringCase{"each_bad_byte_once", "\xff\xfe", "\"" + kReplacement + kReplacement + "\""},
        JsonStringCase{"cut_short_at_end", "a\xe2\x82", "\"a" + kReplacement + kReplacement + "\""},
        JsonStringCase{"surrogate", "\xed\xa0\x80",
                       "\"" + kReplacement + kReplacement + kReplacement + "\""},
        JsonStringCase{"overlong_slash", "\xc0\xaf", "\"" + kReplacement + kReplacement + "\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonStringBytes, EveryByteGivesWellFormedUtf8WithoutRawControlBytes) {
  for (int first = 0; first < 256; ++first) {
    // With 256 first bytes this makes 1536 texts. The second byte is a NUL, a letter, the lowest
    // and highest continuation bytes, or one of two bytes that UTF-8 does not use.
    for (int second : {0x00, 0x41, 0x80, 0xbf, 0xc0, 0xff}) {
      // The brace list keeps a NUL as an ordinary byte, where a C string would end at it.
      const std::string text{static_cast<char>(first), static_cast<char>(second)};
      const std::string literal = json_string(text);
      std::string_view rest = literal;
      while (!rest.empty()) {
        const std::size_t length = utf8_sequence_length(rest);
        // Stopping here on 0 also keeps the loop finite, since removing 0 bytes would leave the
        // rest unchanged.
        ASSERT_NE(length, 0u) << first << " " << second;
        ASSERT_FALSE(length == 1 && static_cast<unsigned char>(rest[0]) < 0x20);
        rest.remove_prefix(length);
      }
    }
  }
}

TEST(JsonNumber, IsTheShortestTextThatReadsBack) {
  EXPECT_EQ(json_number(0.1), "0.1");
  // A whole double is written without a fraction or a point.
  EXPECT_EQ(json_number(27.0), "27");
  EXPECT_EQ(json_number(int64_t{-42}), "-42");
}

}  // namespace
}  // namespace zentrel
