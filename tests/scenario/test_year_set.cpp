/*
 * Checks how text such as "5,10-20/5,3" becomes a set of years and how the set is written back.
 * Accepted texts are compared with a set built year by year, then written out and read again,
 * which must give the same set. Refused texts must give the exact column and message of the fault.
 */
#include "scenario/year_set.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace zentrel {
namespace {

// Builds the expected set through add() alone, so the comparison does not lean on the parser under
// test.
YearSet set_of(const std::vector<int>& years) {
  YearSet set;
  for (const int y : years) set.add(y);
  return set;
}

struct ReadCase {
  const char* name;
  const char* text;
  // Left empty to stand for every year from 1 to MAX_YEARS, which the test fills in.
  std::vector<int> years;
  // The text is in rising order without repeats. Three or more evenly spaced years join into a
  // range, while two stay a list, as in "4,5".
  const char* text_back;
};

// A range ends at the last year its steps reach: 10-48/5 stops at 45, because 50 would pass 48,
// and is written back as 10-45/5.
const ReadCase kReadCases[] = {
    {"OneYear", "20", {20}, "20"},
    {"Range", "10-14", {10, 11, 12, 13, 14}, "10-14"},
    {"Steps", "10-50/5", {10, 15, 20, 25, 30, 35, 40, 45, 50}, "10-50/5"},
    {"StepsMissTheEnd", "10-48/5", {10, 15, 20, 25, 30, 35, 40, 45}, "10-45/5"},
    {"StepLongerThanTheRange", "10-50/200", {10}, "10"},
    {"FirstAndLast", "1,100", {1, 100}, "1,100"},
    {"WholeRun", "1-100", {}, "1-100"},
    {"List", "5,10-20/5,3", {3, 5, 10, 15, 20}, "3,5-20/5"},
    {"Repeated", "7,7,6-8", {6, 7, 8}, "6-8"},
    {"TwoInARow", "4,5", {4, 5}, "4,5"},
    {"LeadingZeros", "007-0010", {7, 8, 9, 10}, "7-10"},
    {"PastTheDefaultHorizon", "100,150,1000", {100, 150, 1000}, "100,150,1000"},
    {"LongStepsToTheLongestHorizon", "200-1000/400", {200, 600, 1000}, "200-1000/400"},
};

class ReadYears : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadYears, GivesTheYearsAndTheirText) {
  const ReadCase& c = GetParam();
  const auto read = parse_year_set(c.text);
  ASSERT_TRUE(std::holds_alternative<YearSet>(read)) << std::get<YearSetError>(read).message;
  const YearSet& set = std::get<YearSet>(read);
  std::vector<int> years = c.years;
  // The row this serves expects "1-100", so it holds only while MAX_YEARS is 100, although years
  // up to 1000 can be read.
  if (years.empty())
    for (int y = 1; y <= MAX_YEARS; ++y) years.push_back(y);
  EXPECT_EQ(set, set_of(years));
  EXPECT_EQ(set.count(), static_cast<int>(years.size()));
  EXPECT_EQ(set.text(), c.text_back);
  const auto again = parse_year_set(set.text());
  ASSERT_TRUE(std::holds_alternative<YearSet>(again));
  EXPECT_EQ(std::get<YearSet>(again), set);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadYears, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return info.param.name; });

struct FaultCase {
  const char* name;
  const char* text;
  // Counted from 1; when the text ends too early it is one past the last character, as in "10-",
  // which gives 4.
  int column;
  const char* message;
};

// FarPast has twenty digits, more than 64 bits can hold, and its message must still repeat the
// number as typed, so a value that wraps round or is cut short fails the row.
const FaultCase kFaultCases[] = {
    {"Empty", "", 1, "no year given"},
    {"NotANumber", "ten", 1, "expected a year (a whole number)"},
    {"Negative", "-5", 1, "expected a year (a whole number)"},
    {"Space", "10, 20", 4, "expected a year (a whole number)"},
    {"RangeWithoutEnd", "10-", 4, "expected the last year of the range (a whole number)"},
    {"EmptyItem", "5,,6", 3, "expected a year (a whole number)"},
    {"TrailingComma", "5,", 3, "expected a year (a whole number)"},
    {"Backwards", "5,30-10", 3, "the range 30-10 starts after it ends"},
    {"StepZero", "10-50/0", 7, "a step of 0"},
    {"StepMissing", "10-50/", 7, "expected a step (a whole number)"},
    {"StepWithoutRange", "20/5", 3, "a step needs a range before it, as in 10-50/5"},
    {"PastTheLastYear", "990-1001", 5, "year 1001 is past year 1000"},
    {"FarPast", "99999999999999999999", 1, "year 99999999999999999999 is past year 1000"},
    {"YearZero", "0-10", 1, "year 0 does not exist: years run from 1 to 1000"},
    {"Trailing", "10x", 3, "expected ',', '-' or '/' after a year"},
    {"TwoSteps", "10-50/5/2", 8, "expected ',', '-' or '/' after a year"},
};

class YearFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(YearFaults, NameTheColumnAndTheFault) {
  const FaultCase& c = GetParam();
  const auto read = parse_year_set(c.text);
  ASSERT_TRUE(std::holds_alternative<YearSetError>(read));
  EXPECT_EQ(std::get<YearSetError>(read).column, c.column);
  // Compares the whole message, so any change of wording has to be made in the table too.
  EXPECT_EQ(std::get<YearSetError>(read).message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, YearFaults, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return info.param.name; });

TEST(YearSet, NoYearHasTheEmptyText) {
  const YearSet none;
  EXPECT_TRUE(none.empty());
  // The one set whose text cannot be read back: parse_year_set() refuses the empty text with "no
  // year given".
  EXPECT_EQ(none.text(), "");
  // Year 0 is outside the years a set can hold, and asking for it must simply answer false.
  EXPECT_FALSE(none.contains(0));
  EXPECT_FALSE(none.contains(101));
}

}  // namespace
}  // namespace zentrel
