// Whole numbers as the commands take them: plain digits within bounds, and lists of them each
// given once.

#include "decimal/whole_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrel {
namespace {

struct WholeCase {
  const char* name;
  std::string text;
  std::optional<uint64_t> value;  // from 5 to 10
};

class ParseWhole : public ::testing::TestWithParam<WholeCase> {};

TEST_P(ParseWhole, TakesPlainDigitsWithinTheBounds) {
  // Both bounds are inclusive, as the cases 5 and 10 show; an empty optional means refused.
  EXPECT_EQ(parse_whole(GetParam().text, 5, 10), GetParam().value);
}

// Leading zeros do not make a number octal or invalid: 007 is 7. The signed, blank and hexadecimal
// texts all stand for 6, which is within the bounds, so it is their form alone that refuses them.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseWhole,
    ::testing::Values(WholeCase{"smallest", "5", 5}, WholeCase{"largest", "10", 10},
                      WholeCase{"leading_zeros", "007", 7}, WholeCase{"below", "4", std::nullopt},
                      WholeCase{"above", "11", std::nullopt}, WholeCase{"empty", "", std::nullopt},
                      WholeCase{"sign", "+6", std::nullopt}, WholeCase{"blank", " 6", std::nullopt},
                      WholeCase{"hexadecimal", "0x6", std::nullopt},
                      WholeCase{"past_two_to_the_64", "18446744073709551616", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The text is 2^64 - 1, the top of the type, so a guard against overflow must still let its last
// digit through.
TEST(ParseWhole, ReachesTheLargest64BitNumber) {
  EXPECT_EQ(parse_whole("18446744073709551615", 0, UINT64_MAX), UINT64_MAX);
}

struct ListCase {
  const char* name;
  std::string text;
  // Empty if any item is bad: the whole list is refused, never shortened to its good items.
  std::optional<std::vector<uint64_t>> values;  // from 1 to 100
};

class ParseWholeList : public ::testing::TestWithParam<ListCase> {};

TEST_P(ParseWholeList, TakesDistinctNumbersSeparatedByCommas) {
  // Vectors compare in order, so 20,5,10 must come back as given and not sorted.
  EXPECT_EQ(parse_whole_list(GetParam().text, 1, 100), GetParam().values);
}

// A comma always separates two items, so 5, ends in an empty item and is refused like 5,,10. Empty
// text is refused too, rather than read as a list of no numbers. In 5,10,5 each number is within
// bounds and only the repeat is at fault.
INSTANTIATE_TEST_SUITE_P(Texts, ParseWholeList,
                         ::testing::Values(ListCase{"one", "10", std::vector<uint64_t>{10}},
                                           ListCase{"in_the_order_given", "20,5,10",
                                                    std::vector<uint64_t>{20, 5, 10}},
                                           ListCase{"repeated", "5,10,5", std::nullopt},
                                           ListCase{"below", "0,5", std::nullopt},
                                           ListCase{"empty_item", "5,,10", std::nullopt},
                                           ListCase{"trailing_comma", "5,", std::nullopt},
                                           ListCase{"empty", "", std::nullopt},
                                           ListCase{"blank_after_comma", "5, 10", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
