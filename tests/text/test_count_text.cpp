// Counts with the noun that goes with them.

#include "text/count_text.h"

#include <gtest/gtest.h>

namespace zentrel {
namespace {

// Each case pairs a number with the full text expected for it, and one parameterized test runs
// them all with the same pair of nouns. A separate test checks the noun chosen without its number.
struct CountCase {
  const char* name;
  int64_t n;
  const char* text;
};

class CountedText : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountedText, TakesTheSingularForOneOnly) {
  EXPECT_EQ(counted(GetParam().n, "batch", "batches"), GetParam().text);
}

// Eleven and minus one show that the singular depends on the value being exactly 1, not on its
// last digit or its size without the sign.
INSTANTIATE_TEST_SUITE_P(Counts, CountedText,
                         ::testing::Values(CountCase{"None", 0, "0 batches"},
                                           CountCase{"One", 1, "1 batch"},
                                           CountCase{"Two", 2, "2 batches"},
                                           CountCase{"Eleven", 11, "11 batches"},
                                           CountCase{"MinusOne", -1, "-1 batches"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NounFor, NamesTheNounWithoutTheNumber) {
  EXPECT_EQ(noun_for(1, "job", "jobs"), "job");
  EXPECT_EQ(noun_for(2, "job", "jobs"), "jobs");
}

}  // namespace
}  // namespace zentrel
