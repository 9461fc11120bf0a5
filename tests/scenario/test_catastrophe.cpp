/*
 * Checks the yearly catastrophe draw and the option checks that go with it. The draw is tested by
 * its frequency over many years and by how many numbers it takes from the seeded stream, since a
 * changed count would shift whatever is drawn next. The checks return nothing for an accepted
 * value and otherwise a whole message, compared word for word.
 */
#include "scenario/catastrophe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace zentrel {
namespace {

class CatastropheShare : public ::testing::TestWithParam<double> {};

// The share of years with a catastrophe is a binomial share: P within five standard errors.
TEST_P(CatastropheShare, IsTheProbability) {
  const double p = GetParam();
  constexpr int kYears = 100000;
  ScenarioStream stream(17);
  int hits = 0;
  for (int k = 0; k < kYears; ++k) hits += draw_catastrophe(p, stream) ? 1 : 0;
  // One number is taken per year, even at p = 1 where the outcome is certain.
  EXPECT_EQ(stream.draws(), static_cast<uint64_t>(kYears));
  // For p = 0.25 the tolerance is 5 * sqrt(0.1875 / 100000), about 0.0068. At p = 1 the root is 0,
  // so 1e-12 alone leaves room for rounding.
  EXPECT_NEAR(hits / double(kYears), p, 5 * std::sqrt(p * (1 - p) / kYears) + 1e-12);
}

INSTANTIATE_TEST_SUITE_P(P, CatastropheShare, ::testing::Values(0.01, 0.25, 1.0),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Catastrophe, ProbabilityZeroDrawsNothing) {
  ScenarioStream stream(17);
  for (int k = 0; k < 1000; ++k) EXPECT_FALSE(draw_catastrophe(0.0, stream));
  EXPECT_EQ(stream.draws(), 0u);
}

TEST(Catastrophe, ChecksNameTheOption) {
  EXPECT_EQ(check_probability("--catastrophe-p", 0.0), std::nullopt);
  EXPECT_EQ(check_probability("--catastrophe-p", 1.0), std::nullopt);
  EXPECT_EQ(
      check_probability("--catastrophe-p", 1.25),
      std::optional<std::string>("--catastrophe-p: the probability 1.25 must lie between 0 and 1"));
  EXPECT_NE(check_probability("--catastrophe-p", -0.1), std::nullopt);
  // NaN compares false with both bounds, so a check written only as p < 0 || p > 1 would let it
  // through.
  EXPECT_NE(check_probability("--catastrophe-p", std::nan("")), std::nullopt);
  EXPECT_EQ(check_factor("--catastrophe-s", 0.0), std::nullopt);
  EXPECT_EQ(check_factor("--catastrophe-s", 2.0), std::nullopt);
  EXPECT_EQ(check_factor("--catastrophe-r", -0.5),
            std::optional<std::string>("--catastrophe-r: the factor -0.5 must not be below 0"));
}

// A value refused by a hair shows all its digits, or the text it was typed as.
TEST(Catastrophe, ChecksShowTheValueWholeOrAsTyped) {
  // Six significant digits would print this value as 1, and the message would contradict itself.
  EXPECT_EQ(check_probability("--catastrophe-p", 1.0000001),
            std::optional<std::string>(
                "--catastrophe-p: the probability 1.0000001 must lie between 0 and 1"));
  EXPECT_EQ(check_probability("--catastrophe-p", 1.0000001, "1.00000010"),
            std::optional<std::string>(
                "--catastrophe-p: the probability 1.00000010 must lie between 0 and 1"));
  EXPECT_EQ(check_factor("--catastrophe-s", -1e-300),
            std::optional<std::string>("--catastrophe-s: the factor -1e-300 must not be below 0"));
}

}  // namespace
}  // namespace zentrel
