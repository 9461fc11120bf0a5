/*
 * parameter_values turns the text given for one option into the list of texts to run. A single
 * text and the items of a comma list pass through as written, while a range FROM:TO:STEP is
 * expanded into newly written numbers. The tests use one table of accepted values and one of
 * refused values, whose messages must name the option and quote the value. The last argument of
 * the call is the largest number of values allowed.
 */
#include "study_input/parameter_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/study_input_error.h"

namespace zentrel {
namespace {

using Texts = std::vector<std::string>;

struct ValuesCase {
  std::string name;
  std::string option;
  std::string value;
  // Asks for whole numbers from a range. A single text isn't checked against it: $10 is kept
  // although the flag is set.
  bool integer;
  Texts expected;
};

class ParameterValues : public ::testing::TestWithParam<ValuesCase> {};

TEST_P(ParameterValues, AreTheTextsTheBatchWillRead) {
  const ValuesCase& c = GetParam();
  // The limit of 100 is well above the longest expected list, so it plays no part in these cases.
  EXPECT_EQ(parameter_values(c.option, c.value, c.integer, 100), c.expected);
}

// List items keep even their blanks: "0.80, 9e-1" gives "0.80" and " 9e-1". Range values are
// rewritten in plain form, so 1.0:3.00:1e0 gives 1, 2, 3. A range includes its end, and its values
// must be exact decimals: 0.1:0.3:0.1 ends in "0.3", where repeated addition of doubles would give
// 0.30000000000000004.
INSTANTIATE_TEST_SUITE_P(
    ParameterValues, ParameterValues,
    ::testing::Values(
        ValuesCase{"SingleText", "rmax", "0.9", false, {"0.9"}},
        ValuesCase{"SingleTextKeptAsWritten", "rmax", "0.90e0", false, {"0.90e0"}},
        ValuesCase{"UnreadableTextKept", "rmax", "abc", false, {"abc"}},
        ValuesCase{"EmptyTextKept", "rmax", "", false, {""}},
        ValuesCase{"HexadecimalIntegerKept", "n-ini", "$10", true, {"$10"}},
        ValuesCase{"List", "smax", "0.8,0.9", false, {"0.8", "0.9"}},
        ValuesCase{"ListItemsKeptAsWritten", "smax", "0.80, 9e-1", false, {"0.80", " 9e-1"}},
        ValuesCase{"Range", "rmax", "0.1:0.3:0.1", false, {"0.1", "0.2", "0.3"}},
        ValuesCase{"IntegerRange", "n-ini", "10:50:10", true, {"10", "20", "30", "40", "50"}},
        ValuesCase{"IntegerRangeWithPoints", "max-age", "1.0:3.00:1e0", true, {"1", "2", "3"}},
        ValuesCase{"IntegerRangeDown", "n-sim", "3:1:-1", true, {"3", "2", "1"}}),
    [](const ::testing::TestParamInfo<ValuesCase>& info) { return info.param.name; });

struct BadValueCase {
  std::string name;
  std::string option;
  std::string value;
  bool integer;
  // The whole message, with the option written as on the command line, dashes included.
  std::string message;
};

class BadParameterValue : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(BadParameterValue, NamesTheOption) {
  const BadValueCase& c = GetParam();
  try {
    // With a limit of 5, the range 1:6:1 is just too long: (6 - 1) / 1 + 1 = 6 values.
    parameter_values(c.option, c.value, c.integer, 5);
    FAIL() << "no error";
  } catch (const StudyInputError& error) {
    EXPECT_EQ(error.what(), c.message);
  }
}

// Items are counted from 1, and a trailing comma opens one more item, so "0.8," has an empty item
// 2. A million commas make 1000001 empty items, yet the message is about their number: the count
// is checked before the items. For 10:20:2.5 the start is whole, so the first value at fault is
// 12.5. The long range is cut at 80 characters, "0:1:" and 76 of the x, while its step is quoted
// separately with 80 of its own. The bytes e2 80 a6 are the UTF-8 ellipsis that marks a cut.
INSTANTIATE_TEST_SUITE_P(
    ParameterValues, BadParameterValue,
    ::testing::Values(
        BadValueCase{"ZeroStep", "rmax", "0.1:0.3:0", false,
                     "--rmax: the range 0.1:0.3:0 has a zero step"},
        BadValueCase{"WrongSign", "alpha-s", "1:0:1", false,
                     "--alpha-s: the range 1:0:1 has a positive step but counts down to its end"},
        BadValueCase{"FractionForAnInteger", "n-ini", "10:20:2.5", true,
                     "--n-ini: the range 10:20:2.5 gives 12.5, which is not a whole number"},
        BadValueCase{"FractionalStartForAnInteger", "n-sim", "0.5:2:1", true,
                     "--n-sim: the range 0.5:2:1 gives 0.5, which is not a whole number"},
        BadValueCase{"TooManyRangeValues", "beta-r", "1:6:1", false,
                     "--beta-r: the range 1:6:1 gives 6 values, more than the 5 allowed"
                     " in a study of at most 1000000 batches (sets times replicates)"},
        BadValueCase{"TooManyListValues", "beta-s", "1,2,3,4,5,6", false,
                     "--beta-s: the list 1,2,3,4,5,6 has 6 values, more than the 5 allowed"
                     " in a study of at most 1000000 batches (sets times replicates)"},
        BadValueCase{"EmptyListItem", "rmax", "0.8,,0.9", false,
                     "--rmax: the list 0.8,,0.9 has an empty item 2"},
        BadValueCase{"TrailingComma", "rmax", "0.8,", false,
                     "--rmax: the list 0.8, has an empty item 2"},
        BadValueCase{"OneColon", "smax", "0.1:0.3", false,
                     "--smax: 0.1:0.3 is neither a list of texts nor a range FROM:TO:STEP (a "
                     "range has exactly two colons, and a list takes no ranges)"},
        BadValueCase{"ThreeColons", "smax", "0:1:0.1:2", false,
                     "--smax: 0:1:0.1:2 is neither a list of texts nor a range FROM:TO:STEP (a "
                     "range has exactly two colons, and a list takes no ranges)"},
        BadValueCase{"RangeInAList", "smax", "0.1,0.2:0.4:0.1", false,
                     "--smax: 0.1,0.2:0.4:0.1 is neither a list of texts nor a range "
                     "FROM:TO:STEP (a range has exactly two colons, and a list takes no ranges)"},
        // A value of a million bytes is quoted by its first 80 characters, made printable.
        BadValueCase{"LongListQuotedInPart", "rmax", std::string(1'000'000, ','), false,
                     "--rmax: the list " + std::string(80, ',') +
                         "\xe2\x80\xa6 has 1000001 values, more than the 5 allowed"
                         " in a study of at most 1000000 batches (sets times replicates)"},
        BadValueCase{"LongRangeQuotedInPart", "rmax", "0:1:" + std::string(100'000, 'x'), false,
                     "--rmax: the range 0:1:" + std::string(76, 'x') +
                         "\xe2\x80\xa6 has a step that is not a decimal number: " +
                         std::string(80, 'x') + "\xe2\x80\xa6"},
        BadValueCase{"ControlBytesEscaped", "smax", "\x1b[2J:1", false,
                     "--smax: \\x1b[2J:1 is neither a list of texts nor a range FROM:TO:STEP (a "
                     "range has exactly two colons, and a list takes no ranges)"}),
    [](const ::testing::TestParamInfo<BadValueCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zentrel
