// Which byte sequences are well-formed UTF-8: the edges of every length and every kind of fault,
// asked of the first sequence, of the whole text, and of a reader taking a byte at a time.

#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrel {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::size_t first_length;  // of the sequence the text starts with; 0: none
  bool valid;                // the whole text
};

const Utf8Case kCases[] = {
    {"empty", "", 0, true},
    {"ascii", "a", 1, true},
    {"nul", std::string(1, '\0'), 1, true},
    {"ascii_followed", "ab", 1, true},
    {"highest_ascii", "\x7f", 1, true},
    // Two bytes: U+0080 to U+07FF.
    {"two_bytes_lowest", "\xc2\x80", 2, true},
    {"two_bytes_highest", "\xdf\xbf", 2, true},
    {"two_bytes_e_acute", "\xc3\xa9t\xc3\xa9", 2, true},
    {"overlong_slash_c0", "\xc0\xaf", 0, false},
    {"overlong_c1", "\xc1\xbf", 0, false},
    // Three bytes: U+0800 to U+FFFF less the surrogates.
    {"three_bytes_euro", "\xe2\x82\xac", 3, true},
    {"three_bytes_lowest", "\xe0\xa0\x80", 3, true},
    {"three_bytes_highest", "\xef\xbf\xbf", 3, true},
    {"overlong_three", "\xe0\x9f\xbf", 0, false},
    {"overlong_three_nul", "\xe0\x80\x80", 0, false},
    {"surrogate_high", "\xed\xa0\x80", 0, false},
    {"surrogate_low", "\xed\xbf\xbf", 0, false},
    {"before_surrogates", "\xed\x9f\xbf", 3, true},
    {"after_surrogates", "\xee\x80\x80", 3, true},
    // Four bytes: U+10000 to U+10FFFF.
    {"four_bytes_lowest", "\xf0\x90\x80\x80", 4, true},
    {"four_bytes_paw", "\xf0\x9f\x90\xbe", 4, true},
    {"overlong_four", "\xf0\x8f\xbf\xbf", 0, false},
    {"highest_code_point", "\xf4\x8f\xbf\xbf", 4, true},
    {"past_highest", "\xf4\x90\x80\x80", 0, false},
    {"lead_f5", "\xf5\x80\x80\x80", 0, false},
    {"lead_f8_five_bytes", "\xf8\x88\x80\x80\x80", 0, false},
    {"lead_ff", "\xff", 0, false},
    {"stray_continuation", "\x80", 0, false},
    {"stray_continuation_last", "\xbf", 0, false},
    // Cut short, at the end of the text or by a byte that is no continuation.
    {"cut_short_two", "\xc3", 0, false},
    {"cut_short_three", "\xe2\x82", 0, false},
    {"cut_short_four", "\xf0\x9f\x98", 0, false},
    {"continuation_missing",
     "\xe2"
     "a"
     "\xac",
     0, false},
    {"third_byte_not_continuation",
     "\xe2\x82"
     "a",
     0, false},
    {"fourth_byte_not_continuation", "\xf0\x9f\x98\xc3\xa9", 0, false},
    // A well-formed start says nothing of the rest.
    {"valid_then_cut_short", "a\xc3", 1, false},
    {"valid_then_surrogate", "\xc3\xa9\xed\xa0\x80", 2, false},
    {"valid_then_stray", "\xe2\x82\xac\x80", 3, false},
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, FirstSequenceLengthIsTheWellFormedPrefixOrZero) {
  EXPECT_EQ(utf8_sequence_length(GetParam().bytes), GetParam().first_length);
}

TEST_P(Utf8, WholeTextIsValidOnlyWhenEverySequenceIs) {
  EXPECT_EQ(is_valid_utf8(GetParam().bytes), GetParam().valid);
}

// A reader taking a byte at a time: the text is valid when no byte is refused and no sequence
// is left open at its end; a sequence is complete exactly after its last byte.
TEST_P(Utf8, CheckerTakingByteByByteAgrees) {
  const std::string& bytes = GetParam().bytes;
  Utf8Checker checker;
  bool refused = false;
  for (std::size_t i = 0; i < bytes.size() && !refused; ++i) {
    const Utf8Checker::Step step = checker.take(static_cast<unsigned char>(bytes[i]));
    refused = step == Utf8Checker::Step::kInvalid;
    if (i + 1 == GetParam().first_length) {
      EXPECT_EQ(step, Utf8Checker::Step::kComplete) << i;
    } else if (i + 1 < GetParam().first_length) {
      EXPECT_EQ(step, Utf8Checker::Step::kMore) << i;
    }
  }
  EXPECT_EQ(!refused && !checker.inside_sequence(), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Utf8, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After a refused byte the checker starts afresh: the next byte is read as a lead byte.
TEST(Utf8Checker, StartsAfreshAfterARefusedByte) {
  Utf8Checker checker;
  EXPECT_EQ(checker.take(0xe0), Utf8Checker::Step::kMore);
  EXPECT_EQ(checker.take(0x9f), Utf8Checker::Step::kInvalid);  // overlong
  EXPECT_FALSE(checker.inside_sequence());
  EXPECT_EQ(checker.take(0x9f), Utf8Checker::Step::kInvalid);  // a stray continuation now
  EXPECT_EQ(checker.take(0xe0), Utf8Checker::Step::kMore);
  EXPECT_TRUE(checker.inside_sequence());
  EXPECT_EQ(checker.take(0xa0), Utf8Checker::Step::kMore);
  EXPECT_EQ(checker.take(0x80), Utf8Checker::Step::kComplete);
  EXPECT_FALSE(checker.inside_sequence());
}

}  // namespace
}  // namespace zentrel
