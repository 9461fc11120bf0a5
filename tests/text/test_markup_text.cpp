// Texts for SVG and HTML: valid UTF-8 without the characters XML 1.0 forbids or HTML reads as
// errors, for any bytes; ordinary texts unchanged.

#include "text/markup_text.h"

#include <gtest/gtest.h>

#include <string>

#include "text/utf8.h"

namespace zentrel {
namespace {

const std::string kReplacement = "\xef\xbf\xbd";

struct MarkupCase {
  const char* name;
  std::string text;
  std::string expected;
};

class MarkupText : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupText, KeepsOrReplaces) {
  EXPECT_EQ(markup_text(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MarkupText,
    ::testing::Values(
        MarkupCase{"plain", "seed 42 \xc2\xb7 zentrel-study --rmax 1,2",
                   "seed 42 \xc2\xb7 zentrel-study --rmax 1,2"},
        MarkupCase{"markup_kept_for_the_writer", "<script>&]]>\"'", "<script>&]]>\"'"},
        MarkupCase{"tab_and_line_feed_kept", "a\tb\nc", "a\tb\nc"},
        // Control pictures: U+2401 for 0x01, U+240C for a form feed, U+241B for ESC.
        MarkupCase{"control_bytes_shown", "1,\x01\x0c\x1b",
                   "1,\xe2\x90\x81\xe2\x90\x8c\xe2\x90\x9b"},
        MarkupCase{"nul_and_carriage_return", std::string("\0\r", 2), "\xe2\x90\x80\xe2\x90\x8d"},
        MarkupCase{"unit_separator", "\x1f", "\xe2\x90\x9f"},
        MarkupCase{"delete", "\x7f", "\xe2\x90\xa1"},
        MarkupCase{"utf8_kept", "r\xc3\xa9sultats \xf0\x9f\x90\xbe \xef\xbf\xbd",
                   "r\xc3\xa9sultats \xf0\x9f\x90\xbe \xef\xbf\xbd"},
        MarkupCase{"each_bad_byte_once", "\xff\xfe", kReplacement + kReplacement},
        MarkupCase{"lone_continuation_byte", "a\x80z", "a" + kReplacement + "z"},
        MarkupCase{"cut_short_at_end", "a\xe2\x82", "a" + kReplacement + kReplacement},
        MarkupCase{"surrogate", "\xed\xa0\x80", kReplacement + kReplacement + kReplacement},
        MarkupCase{"c1_control",
                   "a\xc2\x85"
                   "b\xc2\x9f",
                   "a" + kReplacement + "b" + kReplacement},
        MarkupCase{"last_before_c1_and_first_after", "\x7e\xc2\xa0", "\x7e\xc2\xa0"},
        MarkupCase{"noncharacters_fffe_ffff", "\xef\xbf\xbe\xef\xbf\xbf",
                   kReplacement + kReplacement},
        MarkupCase{"noncharacter_fdd0", "\xef\xb7\x90", kReplacement},
        MarkupCase{"noncharacter_10ffff", "\xf4\x8f\xbf\xbf", kReplacement},
        MarkupCase{"private_use_kept", "\xee\x80\x80\xf3\xb0\x80\x80",
                   "\xee\x80\x80\xf3\xb0\x80\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

// What XML 1.0 allows as a character, and HTML reads without error.
bool fit_for_markup(char32_t point) {
  if (point == '\t' || point == '\n') return true;
  if (point < 0x20 || (point >= 0x7f && point <= 0x9f)) return false;
  if (point >= 0xd800 && point <= 0xdfff) return false;
  if (point >= 0xfdd0 && point <= 0xfdef) return false;
  return (point & 0xfffe) != 0xfffe && point <= 0x10ffff;
}

char32_t decode(std::string_view sequence, std::size_t length) {
  if (length == 1) return static_cast<unsigned char>(sequence[0]);
  char32_t point = static_cast<unsigned char>(sequence[0]) & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i)
    point = (point << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3f);
  return point;
}

// Every lead byte with every kind of second and third byte: the result is well-formed, holds
// only characters markup accepts, and is left as it is by a second pass.
TEST(MarkupTextBytes, EveryByteGivesTextFitForMarkup) {
  for (int first = 0; first < 256; ++first) {
    for (int second : {0x00, 0x0c, 0x41, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xb7, 0xbf, 0xc0, 0xff}) {
      for (int third : {0x80, 0xbe, 0xbf, 0x41}) {
        const std::string text{static_cast<char>(first), static_cast<char>(second),
                               static_cast<char>(third), '\xbf'};
        const std::string out = markup_text(text);
        ASSERT_TRUE(is_valid_utf8(out)) << first << " " << second << " " << third;
        std::string_view rest = out;
        while (!rest.empty()) {
          const std::size_t length = utf8_sequence_length(rest);
          ASSERT_TRUE(fit_for_markup(decode(rest, length))) << first << " " << second;
          rest.remove_prefix(length);
        }
        ASSERT_EQ(markup_text(out), out);
      }
    }
  }
}

}  // namespace
}  // namespace zentrel
