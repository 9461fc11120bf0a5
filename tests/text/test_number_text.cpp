/*
 * Runs tables of texts and numbers through the parsing and formatting functions and compares the
 * results exactly, down to the last character or bit. A parser reports a text it can't read by a
 * 1-based position, with 0 for success, while a real beyond its range throws FloatingPointError.
 * Reals are parsed into long double and narrowed to double by STORE_REAL, so the real cases go
 * through both steps. The formatting cases start from long double quotients, because the expected
 * digits depend on how ties and near-ties come out in that precision.
 */
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>
#include <limits>
#include <string>

#include "base/errors.h"

namespace zentrel {
namespace {

// A refused text is expected to give value 0 as well as its position, so `value` matters in the
// error cases too.
struct IntegerCase {
  std::string text;
  int32_t value;
  int error_position;
};

// The position names the character that can't be accepted, or one past the end when the text stops
// too early: "12abc" gives 3, "-" gives 2 and three blanks give 4. Overflow is reported at the
// digit that causes it, so "2147483648" gives 10. Hexadecimal and binary digits fill a 32-bit
// pattern instead, which makes $FFFFFFFF equal to -1. At most 255 characters are read: 253 zeros
// and "30" pass, one zero more fails at 256.
TEST(ParseInteger, ReadsTextsAsTheParameterBoxesNeed) {
  const IntegerCase cases[] = {
      {"30", 30, 0},
      {"  30", 30, 0},
      {"\t30", 30, 0},
      {"+30", 30, 0},
      {"030", 30, 0},
      {"30 ", 0, 3},
      {"-30", -30, 0},
      {"$1E", 30, 0},
      {"$1e", 30, 0},
      {"0x1e", 30, 0},
      {"0X1E", 30, 0},
      {"x1E", 30, 0},
      {"%11110", 30, 0},
      {"&36", 30, 0},
      {"1.5", 0, 2},
      {"1e3", 0, 2},
      {"1,000", 0, 2},
      {"1 000", 0, 2},
      {"12abc", 0, 3},
      {"1A", 0, 2},
      {"%12", 0, 3},
      {"&8", 0, 2},
      {"", 0, 1},
      {"   ", 0, 4},
      {"abc", 0, 1},
      {"-", 0, 2},
      {"$", 0, 2},
      {"0x", 0, 3},
      {"+-5", 0, 2},
      {"- 5", 0, 2},
      {"0", 0, 0},
      {"000", 0, 0},
      {"2147483647", 2147483647, 0},
      {"2147483648", 0, 10},
      {"-2147483648", std::numeric_limits<int32_t>::min(), 0},
      {"-2147483649", 0, 11},
      {"$FFFFFFFF", -1, 0},
      {"-$1", -1, 0},
      {"%11111111111111111111111111111111", -1, 0},
      {"$80000000", std::numeric_limits<int32_t>::min(), 0},
      {"$100000000", 0, 10},
      {std::string(253, '0') + "30", 30, 0},
      {std::string(254, '0') + "30", 0, 256},
  };
  for (const IntegerCase& c : cases) {
    const ParsedInteger parsed = PARSE_INTEGER(c.text);
    EXPECT_EQ(parsed.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(parsed.error_position, c.error_position) << '"' << c.text << '"';
  }
}

// `stored` is the value after narrowing to double, not the long double the parser returns.
struct RealCase {
  std::string text;
  double stored;
  int error_position;
};

// Leading blanks are skipped but a trailing one is an error, and a point needs a digit on at least
// one side: "5." and ".5" pass, "." fails at 2. An exponent without digits fails one past the end,
// or at the wrong character as in "1ex". The wrapped exponent 4294967297 is 2^32 + 1, which leaves
// 1 and so 10.0. "1e-400" is too small for a double and becomes zero without an error.
TEST(ParseReal, ReadsTextsAsTheParameterBoxesNeed) {
  const RealCase cases[] = {
      {"0.9", 0.9, 0},
      {"0.95", 0.95, 0},
      {"0.001", 0.001, 0},
      {"0.0001", 0.0001, 0},
      {"1.5", 1.5, 0},
      {"3", 3.0, 0},
      {"0,9", 0.0, 2},
      {".5", 0.5, 0},
      {"+.5", 0.5, 0},
      {" 0.5", 0.5, 0},
      {"\t0.5", 0.5, 0},
      {"0.5 ", 0.0, 4},
      {"-0.5", -0.5, 0},
      {"5.", 5.0, 0},
      {"1.2.3", 0.0, 4},
      {".", 0.0, 2},
      {"", 0.0, 1},
      {"abc", 0.0, 1},
      {"e3", 0.0, 1},
      {"1e", 0.0, 3},
      {"1e+", 0.0, 4},
      {"1ex", 0.0, 3},
      {"Inf", 0.0, 1},
      {"NaN", 0.0, 1},
      {"0x10", 0.0, 2},
      {"1e-3", 0.001, 0},
      {"1E3", 1000.0, 0},
      {"1e+3", 1000.0, 0},
      {"2.5e+2", 250.0, 0},
      {"25e-1", 2.5, 0},
      {"1e308", 1e308, 0},
      {"1e-400", 0.0, 0},
      {"0e9862", 0.0, 0},
      {"1e4294967297", 10.0, 0},  // the exponent's digits wrap as a 32-bit integer
      {std::string(252, ' ') + "2.5", 2.5, 0},
      {std::string(253, ' ') + "2.5", 0.0, 256},
  };
  for (const RealCase& c : cases) {
    const ParsedReal parsed = PARSE_REAL(c.text);
    EXPECT_EQ(STORE_REAL(parsed.value), c.stored) << '"' << c.text << '"';
    EXPECT_EQ(parsed.error_position, c.error_position) << '"' << c.text << '"';
  }
}

TEST(ParseReal, RoundsToExtendedBeforeBinary64) {
  // The extended quotient lies exactly halfway between two binary64 values; the tie goes to
  // the even one, one unit above the correctly rounded 0x3FEDFE2E6EA85447.
  const ParsedReal parsed = PARSE_REAL("0.937278");
  // Both integers are exact in long double, so the division rounds once, and the parser has to
  // arrive at that same value.
  EXPECT_EQ(parsed.value, 937278.0L / 1000000.0L);
  // Comparing the bits shows a difference of one unit in the last place, which printed decimals
  // could hide.
  EXPECT_EQ(std::bit_cast<uint64_t>(STORE_REAL(parsed.value)), 0x3FEDFE2E6EA85448u);
}

// The exponent alone can overflow, even with a zero mantissa: "0e9862" reads as zero in the table
// above, "0e9863" throws. A large negative exponent throws too instead of giving zero. In
// "1e9999x" the overflow wins over the bad character at the end, so no position is returned.
TEST(ParseReal, ValuesBeyondTheExtendedRangeOverflow) {
  const std::string overflowing[] = {"0e9863",  "1e-9863",       "-0e99999", "1e4933",
                                     "-1e4933", "1e-2147483648", "1e9999x"};
  for (const std::string& text : overflowing) {
    try {
      PARSE_REAL(text);
      // Reached when PARSE_REAL returns normally, which would otherwise pass unnoticed.
      ADD_FAILURE() << '"' << text << "\" did not overflow";
    } catch (const FloatingPointError& error) {
      EXPECT_STREQ(error.what(), kFloatingPointOverflow) << '"' << text << '"';
    }
  }
  // The flags are left clear: the next text reads normally.
  EXPECT_EQ(PARSE_REAL("1.5").value, 1.5L);
  EXPECT_GT(PARSE_REAL("1e4932").value, 9.9e4931L);    // the largest power that fits
  EXPECT_EQ(PARSE_REAL("1e-4940").error_position, 0);  // far below binary64, still no error
}

// The largest double is about 1.8e308, so 1e309 is an ordinary long double that can't be narrowed.
// An infinity that was already there counts as an overflow too.
TEST(StoreReal, OverflowsWhenBinary64CannotHoldTheValue) {
  const long double too_large[] = {PARSE_REAL("1e309").value, PARSE_REAL("-1e309").value,
                                   std::numeric_limits<long double>::infinity()};
  for (const long double value : too_large) {
    EXPECT_THROW(
        {
          try {
            STORE_REAL(value);
          } catch (const FloatingPointError& error) {
            EXPECT_STREQ(error.what(), kFloatingPointOverflow);
            // The inner handler checks the message; rethrowing lets EXPECT_THROW see the type.
            throw;
          }
        },
        FloatingPointError);
  }
  // Only the exception's type is checked for a NaN, not its message.
  EXPECT_THROW(STORE_REAL(std::numeric_limits<long double>::quiet_NaN()), FloatingPointError);
  EXPECT_EQ(STORE_REAL(1e-310L), 1e-310);  // a subnormal passes silently
}

TEST(StoreReal, IgnoresFlagsLeftByEarlierWork) {
  // Floating-point flags stay set until they are cleared, so STORE_REAL must not take this old
  // overflow for its own.
  std::feraiseexcept(FE_OVERFLOW);
  EXPECT_EQ(STORE_REAL(1.5L), 1.5);
}

struct QuotientCase {
  int64_t numerator;
  int32_t denominator;
  std::string text;
};

// Both operands are converted before dividing, which keeps the fraction. A 64-bit mantissa holds
// the largest int64_t exactly, where a double would round it to 2^63.
long double extended_quotient(const QuotientCase& c) {
  return static_cast<long double>(c.numerator) / static_cast<long double>(c.denominator);
}

// Halves round away from zero, not to even: 1/8 is 0.125 and gives 0.13, 5/8 is 0.625 and gives
// 0.63. 199/200 is 0.995, so the carry runs into the integer part and gives 1.00.
TEST(FormatFixed, WritesTheExtinctionEstimate) {
  const QuotientCase cases[] = {
      {0, 10, "0.00"},  {10, 10, "1.00"},   {1, 8, "0.13"},   {3, 8, "0.38"}, {5, 8, "0.63"},
      {7, 8, "0.88"},   {27, 40, "0.68"},   {7, 20, "0.35"},  {1, 3, "0.33"}, {2, 3, "0.67"},
      {1, 200, "0.01"}, {199, 200, "1.00"}, {1, 400, "0.00"},
  };
  for (const QuotientCase& c : cases) {
    EXPECT_EQ(FORMAT_FIXED(extended_quotient(c), 3, 2), c.text)
        << c.numerator << " / " << c.denominator;
  }
}

struct FixedCase {
  long double value;
  int width;
  int decimals;
  std::string text;
};

// The width is a minimum that counts the sign: -0.13 has five characters and gets two blanks at
// width 7, while 100.00 is written whole at width 3.
TEST(FormatFixed, PadsSignsAndRoundsTheFractionExactly) {
  const FixedCase cases[] = {
      {1.5L, 6, 2, "  1.50"},
      {-0.125L, 3, 2, "-0.13"},
      {-0.125L, 7, 2, "  -0.13"},
      {0.125L, 3, 3, "0.125"},
      {99.996L, 3, 2, "100.00"},
      // One unit below 1/8: within the nudge, so still a half that rounds up.
      {0x1.fffffffffffffffep-4L, 3, 2, "0.13"},
      // 2^-63 below 1/8: well beyond the nudge.
      {0x1.ffffffffffffffe0p-4L, 3, 2, "0.12"},
      // Just below 0.05 and 0.35 by more than the nudge, yet close enough that rounding the
      // scaled fraction to extended would have reached the half.
      {0xc.ccccccccccccccap-8L, 3, 1, "0.0"},
      {0xb.333333333333332p-5L, 3, 1, "0.3"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(FORMAT_FIXED(c.value, c.width, c.decimals), c.text) << static_cast<double>(c.value);
  }
}

// Lets one table of expected texts serve both separators; with '.' the text comes back unchanged.
std::string with_separator(std::string text, char separator) {
  for (char& ch : text) {
    if (ch == '.') ch = separator;
  }
  return text;
}

// Ties in decimal don't all go up here: 77/20 is 3.85 and gives 3.9, but 21/20 is 1.05 and gives
// 1.0. A change to the rounding has to reproduce both.
TEST(FormatPattern, WritesTheAveragesWithTheDecimalSeparator) {
  const QuotientCase cases[] = {
      {0, 5, "0.0"},
      {30, 1, "30.0"},
      {49, 4, "12.3"},
      {7, 20, "0.4"},
      {21, 20, "1.0"},
      {77, 20, "3.9"},
      {49, 20, "2.5"},
      {59, 20, "3.0"},
      {1, 20, "0.1"},
      {3, 20, "0.2"},
      {1, 25, "0.0"},
      {1, 3, "0.3"},
      {2, 3, "0.7"},
      {30864, 25, "1234.6"},
      {2147483647, 1, "2147483647.0"},
      {10000000000, 3, "3333333333.3"},
      {std::numeric_limits<int64_t>::max(), 1, "9223372036854775807.0"},
      {std::numeric_limits<int64_t>::max(), 2, "4611686018427387903.5"},
  };
  for (const char separator : {'.', ','}) {
    for (const QuotientCase& c : cases) {
      EXPECT_EQ(FORMAT_PATTERN("0.0", extended_quotient(c), separator),
                with_separator(c.text, separator))
          << c.numerator << " / " << c.denominator << " with '" << separator << "'";
    }
  }
}

// 2^63 is one more than int64_t can hold and 2^64 one more than uint64_t can, so the integer part
// can't pass through either type.
TEST(FormatPattern, WritesLargeValuesAndOtherDecimalCountsInFull) {
  EXPECT_EQ(FORMAT_PATTERN("0.0", 0x1p63L, ','), "9223372036854775808,0");
  EXPECT_EQ(FORMAT_PATTERN("0.0", 0x1p64L, '.'), "18446744073709551616.0");
  EXPECT_EQ(FORMAT_PATTERN("0.00", 2.0L / 3.0L, '.'), "0.67");
  EXPECT_EQ(FORMAT_PATTERN("0", 2.5L, '.'), "3");
}

// The smallest int64_t has no positive counterpart in its type, so negating it before writing the
// digits would overflow.
TEST(FormatInteger, WritesTheShortestDecimalForm) {
  const std::pair<int64_t, std::string> cases[] = {
      {0, "0"},
      {35, "35"},
      {100, "100"},
      {-7, "-7"},
      {2147483647, "2147483647"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FORMAT_INTEGER(value), text);
}

}  // namespace
}  // namespace zentrel
