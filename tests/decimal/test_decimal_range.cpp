/*
 * Checks that a start, an end and a step given as text expand into exact decimal texts, and that
 * unusable ranges are refused. One parameterised suite compares the returned list of texts, the
 * other the whole message of the StudyInputError thrown. Plain tests between them cover tenths, a
 * very long range and the limit on the number of values, which the caller passes as the last
 * argument.
 */
#include "decimal/decimal_range.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/study_input_error.h"

namespace zentrel {
namespace {

using Texts = std::vector<std::string>;

// The name becomes part of the test's name, so it must be unique within its suite and hold only
// letters, digits or underscores.
struct RangeCase {
  std::string name;
  std::string from;
  std::string to;
  std::string step;
  Texts expected;
};

class RangeValues : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeValues, AreTheShortestExactDecimals) {
  const RangeCase& c = GetParam();
  // Texts are compared, not values, so 0.50 would fail where 0.5 is expected. The longest case
  // gives five values, so the limit of 1000 plays no part.
  EXPECT_EQ(expand_decimal_range(c.from, c.to, c.step, 1000), c.expected);
}

// The end is included only if a step lands on it: 0 to 1 by 0.3 stops at 0.9, as 1.2 would pass
// the end. When start equals end the step's direction does not matter, so -3 is accepted. Trailing
// zeros do not count as significant digits: 2 with 60 zeros and e-60 is read as 2.
INSTANTIATE_TEST_SUITE_P(
    DecimalRange, RangeValues,
    ::testing::Values(
        RangeCase{"Tenths", "0.1", "0.3", "0.1", {"0.1", "0.2", "0.3"}},
        RangeCase{"TinyWithExponents", "1e-5", "3e-5", "1e-5", {"0.00001", "0.00002", "0.00003"}},
        RangeCase{"Tens", "10", "50", "10", {"10", "20", "30", "40", "50"}},
        RangeCase{"CountsDown", "1", "0", "-0.25", {"1", "0.75", "0.5", "0.25", "0"}},
        RangeCase{"StopsBeforeOvershooting", "0", "1", "0.3", {"0", "0.3", "0.6", "0.9"}},
        RangeCase{"CrossesZero", "-0.2", "0.2", "0.1", {"-0.2", "-0.1", "0", "0.1", "0.2"}},
        RangeCase{"OneValueWhenStartIsEnd", "0.5", "0.5", "-3", {"0.5"}},
        RangeCase{"StepLargerThanSpan", "1", "2", "5", {"1"}},
        RangeCase{"SignsAndPointsAsWritten", "+.50", "1.", "0.25E0", {"0.5", "0.75", "1"}},
        RangeCase{"UpperCaseExponentOnWholes", "1E2", "3e+2", "1e2", {"100", "200", "300"}},
        RangeCase{"NegativeStepsOfNegatives", "-1", "-2", "-0.5", {"-1", "-1.5", "-2"}},
        RangeCase{"TrailingZerosDropped", "1.500", "2.000", "0.250", {"1.5", "1.75", "2"}},
        RangeCase{"ManySignificantDigits",
                  "0.123456789012345678901234567890123456789",
                  "0.123456789012345678901234567890123456790",
                  "0.000000000000000000000000000000000000001",
                  {"0.123456789012345678901234567890123456789",
                   "0.12345678901234567890123456789012345679"}},
        RangeCase{"ZerosAreNoSignificantDigits",
                  "1." + std::string(60, '0'),
                  "2" + std::string(60, '0') + "e-60",
                  "1",
                  {"1", "2"}},
        RangeCase{"ExtremePowers",
                  "1e-100",
                  "3e-100",
                  "1e-100",
                  {"0." + std::string(99, '0') + "1", "0." + std::string(99, '0') + "2",
                   "0." + std::string(99, '0') + "3"}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

// Adding 0.1 repeatedly in doubles gives 0.30000000000000004 at the third step and
// 0.9999999999999999 at the tenth, which would spoil both the texts and the comparison with the
// end.
TEST(DecimalRange, TenthsFromZeroToOneCarryNoBinaryNoise) {
  const Texts values = expand_decimal_range("0", "1", "0.1", 1000);
  ASSERT_EQ(values.size(), 11u);
  EXPECT_EQ(values,
            (Texts{"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}));
}

TEST(DecimalRange, LongRangesAreCountedExactly) {
  // 0:100:0.001 has 100001 values; every thousandth lands on a whole number.
  const Texts values = expand_decimal_range("0", "100", "0.001", 100'001);
  // A fatal check, because the indexing below would read past the end of a shorter list.
  ASSERT_EQ(values.size(), 100'001u);
  EXPECT_EQ(values[1], "0.001");
  // Index i holds i thousandths, so 12345 gives 12.345 and 70000 gives 70 without its zeros.
  EXPECT_EQ(values[12'345], "12.345");
  EXPECT_EQ(values[70'000], "70");
  EXPECT_EQ(values.back(), "100");
}

TEST(DecimalRange, ExactlyTheLimitIsAllowedAndOneMoreIsNot) {
  EXPECT_EQ(expand_decimal_range("1", "5", "1", 5).size(), 5u);
  // From 1 to 6 there are six values, one over the limit: the call throws rather than returning
  // the first five.
  EXPECT_THROW(expand_decimal_range("1", "6", "1", 5), StudyInputError);
}

struct BadRangeCase {
  std::string name;
  std::string from;
  std::string to;
  std::string step;
  std::string message;
};

class BadRange : public ::testing::TestWithParam<BadRangeCase> {};

TEST_P(BadRange, IsRefusedWithAClearMessage) {
  const BadRangeCase& c = GetParam();
  try {
    // This limit appears in the expected messages of the last two cases, so they must change
    // together.
    expand_decimal_range(c.from, c.to, c.step, 1'000'000);
    // FAIL returns from the test body after recording the failure, so a range wrongly accepted
    // does not pass silently.
    FAIL() << "no error";
  } catch (const StudyInputError& error) {
    // The message is a std::string, so this compares characters and not pointers.
    EXPECT_EQ(error.what(), c.message);
  }
}

// A zero step is refused even where start equals end. Text with a blank is quoted in the message,
// other text is not. The bounds are met just outside: 41 digits against 40, 1e-101 against 1e-100,
// and 1000e98, which is 1e101. Counts are exact at any size: 100000 / 0.001 + 1 is 100000001, and
// 1e100 / 1e-100 + 1 is 1e200 + 1, written with 199 zeros between its ones.
INSTANTIATE_TEST_SUITE_P(
    DecimalRange, BadRange,
    ::testing::Values(
        BadRangeCase{"ZeroStep", "0.1", "0.3", "0", "the range 0.1:0.3:0 has a zero step"},
        BadRangeCase{"ZeroStepEvenForOneValue", "1", "1", "-0.0e5",
                     "the range 1:1:-0.0e5 has a zero step"},
        BadRangeCase{"StepAwayUpwards", "0.3", "0.1", "0.1",
                     "the range 0.3:0.1:0.1 has a positive step but counts down to its end"},
        BadRangeCase{"StepAwayDownwards", "0", "1", "-0.1",
                     "the range 0:1:-0.1 has a negative step but counts up to its end"},
        BadRangeCase{"EmptyStart", "", "1", "0.1", "the range :1:0.1 has an empty start"},
        BadRangeCase{"UnreadableEnd", "0", "1,5", "0.1",
                     "the range 0:1,5:0.1 has an end that is not a decimal number: 1,5"},
        BadRangeCase{"BlanksAreNotRead", "0", "1", " 0.1",
                     "the range \"0:1: 0.1\" has a step that is not a decimal number: \" 0.1\""},
        BadRangeCase{"ExponentWithoutDigits", "1e", "2", "1",
                     "the range 1e:2:1 has a start that is not a decimal number: 1e"},
        BadRangeCase{"PointAlone", "0", ".", "1",
                     "the range 0:.:1 has an end that is not a decimal number: ."},
        BadRangeCase{"HexadecimalIsNoDecimal", "$10", "20", "1",
                     "the range $10:20:1 has a start that is not a decimal number: $10"},
        BadRangeCase{"TooManyDigits", "1", "2", "0." + std::string(41, '1'),
                     "the range 1:2:0." + std::string(41, '1') +
                         " has a step with more than 40 significant digits"},
        BadRangeCase{"TooSmall", "1", "2", "1e-101",
                     "the range 1:2:1e-101 has a step beyond the powers of ten from 1e-100 to "
                     "1e100: 1e-101"},
        BadRangeCase{"TooLarge", "0", "1000e98", "1",
                     "the range 0:1000e98:1 has an end beyond the powers of ten from 1e-100 to "
                     "1e100: 1000e98"},
        BadRangeCase{"HugeExponentDoesNotOverflow", "0", "1", "1e-99999999999999999999999",
                     "the range 0:1:1e-99999999999999999999999 has a step beyond the powers of "
                     "ten from 1e-100 to 1e100: 1e-99999999999999999999999"},
        BadRangeCase{"TooManyValues", "0", "100000", "0.001",
                     "the range 0:100000:0.001 gives 100000001 values, more than the 1000000 "
                     "allowed"},
        BadRangeCase{"CountBeyondEveryInteger", "0", "1e100", "1e-100",
                     "the range 0:1e100:1e-100 gives 1" + std::string(199, '0') +
                         "1 values, more than the 1000000 allowed"}),
    [](const ::testing::TestParamInfo<BadRangeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zentrel
