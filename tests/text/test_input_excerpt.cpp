// What messages quote of an input: at most 80 characters, counted as characters rather than
// bytes, the cut marked, and nothing the terminal would obey.

#include "text/input_excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrel {
namespace {

// The UTF-8 form of U+2026, one character in three bytes. It is added on top of the bound, so a
// cut text holds 80 characters plus this one.
const std::string kEllipsis = "\xe2\x80\xa6";

// One input with what both functions make of it. The two results differ only in rows whose text
// holds a control byte or an invalid byte, which the excerpt spells out as \xNN.
struct ExcerptCase {
  const char* name;
  std::string text;
  std::string shortened;  // shortened_text
  std::string excerpt;    // input_excerpt
};

class InputExcerpt : public ::testing::TestWithParam<ExcerptCase> {};

TEST_P(InputExcerpt, KeepsAtMostEightyCharacters) {
  EXPECT_EQ(shortened_text(GetParam().text), GetParam().shortened);
  EXPECT_EQ(input_excerpt(GetParam().text), GetParam().excerpt);
}

// Must stay above k81, which is built from it: strings at namespace scope in one file are
// initialised in the order of their definitions.
const std::string k80(80, 'a');
const std::string k81 = k80 + "b";
// Joins whole pieces, so `times` counts characters when the piece is one character: 81 times the
// three-byte euro sign is 243 bytes but 81 characters.
std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// In the last row the escape sequence takes four of the 80 characters, which leaves room for 76
// letters. Escaping comes afterwards and may exceed the bound: ESC grows from one character to
// four, giving 83 before the ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Texts, InputExcerpt,
    ::testing::Values(
        ExcerptCase{"empty", "", "", ""}, ExcerptCase{"short", "0.95", "0.95", "0.95"},
        ExcerptCase{"exactly_eighty", k80, k80, k80},
        ExcerptCase{"eighty_one_cut", k81, k80 + kEllipsis, k80 + kEllipsis},
        ExcerptCase{"ten_megabytes_cut", std::string(10'000'000, 'x'),
                    std::string(80, 'x') + kEllipsis, std::string(80, 'x') + kEllipsis},
        // 80 two-byte characters: 160 bytes, yet not too long.
        ExcerptCase{"two_byte_characters_count_once", repeated("\xc3\xa9", 80),
                    repeated("\xc3\xa9", 80), repeated("\xc3\xa9", 80)},
        ExcerptCase{"never_cut_inside_a_character", repeated("\xe2\x82\xac", 81),
                    repeated("\xe2\x82\xac", 80) + kEllipsis,
                    repeated("\xe2\x82\xac", 80) + kEllipsis},
        ExcerptCase{"invalid_bytes_count_one_each", repeated("\xff", 81),
                    repeated("\xff", 80) + kEllipsis, repeated("\\xff", 80) + kEllipsis},
        ExcerptCase{"control_bytes_escaped_after_the_cut", "\x1b[2J" + k80,
                    "\x1b[2J" + std::string(76, 'a') + kEllipsis,
                    "\\x1b[2J" + std::string(76, 'a') + kEllipsis}),
    [](const ::testing::TestParamInfo<ExcerptCase>& info) { return std::string(info.param.name); });

// Quotes only where the text alone would vanish or run into the message's words.
TEST(InputExcerpt, DelimitsAnEmptyTextAndOneWithBlanks) {
  EXPECT_EQ(delimited_text(""), "\"\"");
  EXPECT_EQ(delimited_text("0.95"), "0.95");
  EXPECT_EQ(delimited_text("1;;2"), "1;;2");
  EXPECT_EQ(delimited_text(" 0.1"), "\" 0.1\"");
  EXPECT_EQ(delimited_text("1, 2"), "\"1, 2\"");
  // A tab counts as a blank and is kept raw here; the excerpt below quotes for the same reason but
  // writes it as \t.
  EXPECT_EQ(delimited_text("0.1\t"), "\"0.1\t\"");
  // The cut comes before the quotes, so the closing quote survives it: 80 blanks, the ellipsis and
  // two quotes.
  EXPECT_EQ(delimited_text(std::string(81, ' ')), "\"" + std::string(80, ' ') + kEllipsis + "\"");
  EXPECT_EQ(delimited_excerpt("a\tb"), "\"a\\tb\"");
  // ESC is no blank, so it is escaped without being quoted.
  EXPECT_EQ(delimited_excerpt("\x1b"), "\\x1b");
}

TEST(InputExcerpt, TakesAnotherBound) {
  EXPECT_EQ(shortened_text("abcdef", 3), "abc" + kEllipsis);
  EXPECT_EQ(shortened_text("abc", 3), "abc");
  // A bound of zero still marks that something was left out.
  EXPECT_EQ(shortened_text("abc", 0), kEllipsis);
}

}  // namespace
}  // namespace zentrel
