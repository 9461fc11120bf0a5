/*
 * Checks the 95 % intervals for comparing two sets, by risk difference, risk ratio, Welch's
 * difference of means and paired differences, together with the t quantile that sets the width of
 * the last two. Expected values come from a published table, closed forms and hand arithmetic. An
 * interval can be absent, so the tests assert that it is there before reading its ends. Tolerances
 * run from 1e-6 to 5e-5 against printed figures and are 1e-12 where the test recomputes the
 * formula.
 */
#include "stats/comparison_intervals.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "stats/student_t.h"

namespace zentrel {
namespace {

// Compares x1 of n1 with x2 of n2, first minus second: case b is 9/10 - 3/10 = 0.6. The name
// becomes the test's suffix, so it must be unique.
struct DifferenceCase {
  const char* name;
  int64_t x1, n1, x2, n2;
  double low, high;  // Newcombe (1998), Table II, method 10, to 4 places
};

class NewcombeTable : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(NewcombeTable, MatchesThePublishedInterval) {
  const DifferenceCase& c = GetParam();
  const auto interval = newcombe_difference_95(c.x1, c.n1, c.x2, c.n2);
  ASSERT_TRUE(interval);
  EXPECT_NEAR(interval->low, c.low, 5e-5);
  EXPECT_NEAR(interval->high, c.high, 5e-5);
}

// Cases d and e cover zero counts. In e both risks are 0, yet the interval has width: with z^2
// about 3.8415 its ends are -3.8415 / 23.8415 = -0.1611 and 3.8415 / 13.8415 = 0.2775.
INSTANTIATE_TEST_SUITE_P(Published, NewcombeTable,
                         ::testing::Values(DifferenceCase{"a", 56, 70, 48, 80, 0.0524, 0.3339},
                                           DifferenceCase{"b", 9, 10, 3, 10, 0.1705, 0.8090},
                                           DifferenceCase{"d", 5, 56, 0, 29, -0.0381, 0.1926},
                                           DifferenceCase{"e", 0, 10, 0, 20, -0.1611, 0.2775}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NewcombeDifference, NoDeathsInEitherSetByHand) {
  // Wilson's upper end for 0 of n is z^2 / (n + z^2); the difference is 0, its ends those of
  // the other set's and this set's upper ends.
  const double z2 = kZ975 * kZ975;
  const auto interval = newcombe_difference_95(0, 10, 0, 30);
  ASSERT_TRUE(interval);
  EXPECT_NEAR(interval->low, -z2 / (30 + z2), 1e-12);
  EXPECT_NEAR(interval->high, z2 / (10 + z2), 1e-12);
}

TEST(NewcombeDifference, IsAntisymmetricAndNeedsRuns) {
  const auto forward = newcombe_difference_95(7, 40, 19, 50);
  const auto backward = newcombe_difference_95(19, 50, 7, 40);
  ASSERT_TRUE(forward && backward);
  // Swapping the sets negates the difference, so each low end is minus the other call's high end.
  EXPECT_NEAR(forward->low, -backward->high, 1e-12);
  EXPECT_NEAR(forward->high, -backward->low, 1e-12);
  EXPECT_FALSE(newcombe_difference_95(1, 0, 3, 10));
  EXPECT_FALSE(newcombe_difference_95(1, 10, 0, 0));
}

TEST(KatzRatio, ByHand) {
  // 20/100 against 10/100: ratio 2, se of its log sqrt(1/20 - 1/100 + 1/10 - 1/100) = sqrt(0.13).
  const auto interval = katz_ratio_95(20, 100, 10, 100);
  ASSERT_TRUE(interval);
  // The interval is symmetric on the log scale, so the ratio is divided and multiplied by one
  // factor, about 2.0272: 2 / 2.0272 = 0.9866 and 2 * 2.0272 = 4.054.
  EXPECT_NEAR(interval->low, 2 * std::exp(-kZ975 * std::sqrt(0.13)), 1e-12);
  EXPECT_NEAR(interval->high, 2 * std::exp(kZ975 * std::sqrt(0.13)), 1e-12);
  EXPECT_NEAR(interval->low, 0.98656, 5e-5);
  EXPECT_NEAR(interval->high, 4.05448, 5e-5);
}

TEST(KatzRatio, ZeroCountsTakeHalfAndNoBaselineRiskHasNoRatio) {
  // 0/20 against 5/20 becomes 0.5/21 against 5.5/21.
  const auto interval = katz_ratio_95(0, 20, 5, 20);
  ASSERT_TRUE(interval);
  const double se = std::sqrt(1 / 0.5 - 1 / 21.0 + 1 / 5.5 - 1 / 21.0);
  EXPECT_NEAR(interval->low, (0.5 / 5.5) * std::exp(-kZ975 * se), 1e-12);
  EXPECT_NEAR(interval->high, (0.5 / 5.5) * std::exp(kZ975 * se), 1e-12);
  // The half count does not rescue a zero in the second set: the baseline risk is the divisor, so
  // there is no ratio.
  EXPECT_FALSE(katz_ratio_95(3, 20, 0, 20));
  EXPECT_FALSE(katz_ratio_95(3, 0, 1, 20));
}

TEST(TQuantile, KnownValues) {
  EXPECT_NEAR(t_quantile_975(1), 12.706205, 1e-6);
  EXPECT_NEAR(t_quantile_975(2), 4.302653, 1e-6);
  EXPECT_NEAR(t_quantile_975(10), 2.228139, 1e-6);
  EXPECT_DOUBLE_EQ(t_quantile_975(INFINITY), kZ975);
}

TEST(WelchDifference, ByHand) {
  // s1^2/n1 = 4/5 = 0.8, s2^2/n2 = 9/10 = 0.9: se^2 = 1.7, df = 1.7^2 / (0.64/4 + 0.81/9) = 11.56.
  const auto welch = welch_difference_95({10, 2, 5}, {7, 3, 10});
  ASSERT_TRUE(welch);
  EXPECT_DOUBLE_EQ(welch->difference, 3);
  EXPECT_NEAR(welch->degrees, 11.56, 1e-12);
  // t(0.975, 11.56) lies between t(0.975, 12) = 2.178813 and t(0.975, 11) = 2.200985.
  const double half = welch->interval_95.high - 3;
  EXPECT_NEAR(3 - welch->interval_95.low, half, 1e-12);
  // The quantile falls as the degrees grow, so fractional degrees must give a half width between
  // those of 12 and 11 degrees, about 2.8408 and 2.8697.
  EXPECT_GT(half, 2.178813 * std::sqrt(1.7));
  EXPECT_LT(half, 2.200985 * std::sqrt(1.7));
  EXPECT_NEAR(half, t_quantile_975(11.56) * std::sqrt(1.7), 1e-12);
}

TEST(WelchDifference, EqualSamplesGiveTheDegreesOfBothAndTooFewNone) {
  // Equal spreads and sizes: df = 2 (n - 1).
  const auto welch = welch_difference_95({5, 1, 8}, {4, 1, 8});
  ASSERT_TRUE(welch);
  EXPECT_NEAR(welch->degrees, 14, 1e-12);
  EXPECT_NEAR(welch->interval_95.high, 1 + 2.144787 * std::sqrt(0.25), 1e-5);
  // No spread at all: the interval is the difference itself.
  const auto constant = welch_difference_95({3, 0, 4}, {1, 0, 6});
  ASSERT_TRUE(constant);
  EXPECT_DOUBLE_EQ(constant->interval_95.low, 2);
  EXPECT_DOUBLE_EQ(constant->interval_95.high, 2);
  // A single value has n - 1 = 0 degrees of freedom, so even a stated spread of 0 gives no
  // interval.
  EXPECT_FALSE(welch_difference_95({3, 0, 1}, {1, 0, 6}));
}

TEST(PairedDifference, ByHandAndNarrowerThanUnpairedWhenPairsMoveTogether) {
  // Differences 1, 2, 3: mean 2, sd 1, half width t(0.975, 2) / sqrt(3).
  const std::array<double, 3> differences{1, 2, 3};
  const auto paired = paired_difference_95(differences);
  ASSERT_TRUE(paired);
  EXPECT_DOUBLE_EQ(paired->difference, 2);
  EXPECT_DOUBLE_EQ(paired->degrees, 2);
  EXPECT_NEAR(paired->interval_95.low, 2 - 4.302653 / std::sqrt(3), 1e-6);
  EXPECT_NEAR(paired->interval_95.high, 2 + 4.302653 / std::sqrt(3), 1e-6);
  // Pairs 11/10, 22/20, 33/30: the unpaired spread of 10 swamps the differences' spread of 1.
  const auto unpaired = welch_difference_95({22, 11, 3}, {20, 10, 3});
  ASSERT_TRUE(unpaired);
  // Both estimate a difference of 2, but the standard errors are 1 / sqrt(3) = 0.58 paired and
  // sqrt((121 + 100) / 3) = 8.58 unpaired.
  EXPECT_LT(paired->interval_95.high - paired->interval_95.low,
            unpaired->interval_95.high - unpaired->interval_95.low);
  EXPECT_FALSE(paired_difference_95(std::span(differences).first(1)));
}

}  // namespace
}  // namespace zentrel
