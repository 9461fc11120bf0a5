// Which byte sequences are well-formed UTF-8: the edges of every length and every kind of fault.

#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrel {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::size_t length;
};

class Utf8SequenceLength : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8SequenceLength, IsTheWellFormedPrefixOrZero) {
  EXPECT_EQ(utf8_sequence_length(GetParam().bytes), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8SequenceLength,
    ::testing::Values(
        Utf8Case{"empty", "", 0}, Utf8Case{"ascii", "a", 1},
        Utf8Case{"nul", std::string(1, '\0'), 1}, Utf8Case{"ascii_followed", "ab", 1},
        Utf8Case{"two_bytes_lowest", "\xc2\x80", 2}, Utf8Case{"two_bytes_highest", "\xdf\xbf", 2},
        Utf8Case{"overlong_two", "\xc0\xaf", 0}, Utf8Case{"overlong_c1", "\xc1\xbf", 0},
        Utf8Case{"three_bytes_euro", "\xe2\x82\xac", 3},
        Utf8Case{"overlong_three", "\xe0\x9f\xbf", 0}, Utf8Case{"lowest_three", "\xe0\xa0\x80", 3},
        Utf8Case{"surrogate_high", "\xed\xa0\x80", 0}, Utf8Case{"surrogate_low", "\xed\xbf\xbf", 0},
        Utf8Case{"before_surrogates", "\xed\x9f\xbf", 3},
        Utf8Case{"four_bytes_lowest", "\xf0\x90\x80\x80", 4},
        Utf8Case{"overlong_four", "\xf0\x8f\xbf\xbf", 0},
        Utf8Case{"highest_code_point", "\xf4\x8f\xbf\xbf", 4},
        Utf8Case{"past_highest", "\xf4\x90\x80\x80", 0}, Utf8Case{"lead_f5", "\xf5\x80\x80\x80", 0},
        Utf8Case{"lead_ff", "\xff", 0}, Utf8Case{"stray_continuation", "\x80", 0},
        Utf8Case{"cut_short_two", "\xc3", 0}, Utf8Case{"cut_short_three", "\xe2\x82", 0},
        Utf8Case{"cut_short_four", "\xf0\x9f\x98", 0},
        Utf8Case{"continuation_missing",
                 "\xe2"
                 "a"
                 "\xac",
                 0},
        Utf8Case{"third_byte_not_continuation",
                 "\xe2\x82"
                 "a",
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
