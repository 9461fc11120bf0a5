/*
 * Checks the way from a comma-separated text of probabilities by age to a list of numbers, and
 * back. read_rate_list gives a message on refusal and nothing on success. The reading and refusal
 * tests hand it a list that already holds 0.3, which tells a replaced list from an untouched one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/rate_list_text.h"

namespace zentrel {
namespace {

struct ReadCase {
  const char* text;
  std::vector<double> rates;
};

TEST(RateListText, ReadsEveryItemInOrder) {
  const ReadCase cases[] = {
      {"", {}},
      {"0.5", {0.5}},
      {"0.5,0.8,0.9", {0.5, 0.8, 0.9}},
      {"0,1", {0.0, 1.0}},
      {"1e-1,2.5E-1", {0.1, 0.25}},
  };
  for (const ReadCase& c : cases) {
    // The old 0.3 must go even for the empty text, which reads as an empty list.
    std::vector<double> rates{0.3};
    EXPECT_FALSE(read_rate_list(rates, "--smax-females", c.text)) << c.text;
    EXPECT_EQ(rates, c.rates) << c.text;
  }
}

struct RefusalCase {
  const char* text;
  const char* message;
};

// Each refusal names the option and the age of the item at fault, and leaves the list as it was.
TEST(RateListText, RefusesBadItemsNamingTheirAge) {
  // Ages count from 0, so the comma that ends "0.5," opens an empty item of age 1.
  const RefusalCase cases[] = {
      {",0.5", "--smax-males \",0.5\": the item (age 0) is empty"},
      {"0.5,,0.9", "--smax-males \"0.5,,0.9\": the item (age 1) is empty"},
      {"0.5,", "--smax-males \"0.5,\": the item (age 1) is empty"},
      {"0.5,x", "--smax-males \"0.5,x\": the item (age 1) needs a number, not \"x\""},
      {"0.5,0.8,1.0000001",
       "--smax-males (age 2): the probability 1.0000001 must lie between 0 and 1"},
      {"-0.1", "--smax-males (age 0): the probability -0.1 must lie between 0 and 1"},
  };
  for (const RefusalCase& c : cases) {
    std::vector<double> rates{0.3};
    const auto problem = read_rate_list(rates, "--smax-males", c.text);
    ASSERT_TRUE(problem) << c.text;
    EXPECT_EQ(*problem, c.message);
    EXPECT_EQ(rates, std::vector<double>{0.3}) << c.text;
  }
}

// The written text is the shortest that reads back to the same values.
TEST(RateListText, WritesWhatReadsBack) {
  EXPECT_EQ(rate_list_text({}), "");
  EXPECT_EQ(rate_list_text({0.5, 0.8, 0.9}), "0.5,0.8,0.9");
  EXPECT_EQ(rate_list_text({0.0, 1.0}), "0,1");
  // 0.1 + 0.2 is not the double 0.3 but 0.30000000000000004, so writing too few digits would fail
  // the exact comparison below.
  const std::vector<double> awkward{0.1 + 0.2, 1.0 / 3.0};
  std::vector<double> again;
  ASSERT_FALSE(read_rate_list(again, "--smax-females", rate_list_text(awkward)));
  EXPECT_EQ(again, awkward);
}

}  // namespace
}  // namespace zentrel
