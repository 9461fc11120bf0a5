#include "projection/expected_population.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace zentrel {
namespace {

// A year worked by hand from 20 animals (one of each sex at each age 0 to 9), MAX_AGE 10,
// S(N) = 0.9 / (0.01 N + 1), R(N) = 0.8 / (0.05 N + 1). The model's probabilities differ from the
// rates by at most 2^-32.
TEST(ExpectedPopulation, YearsFollowTheModelsOrder) {
  const DensityRates rates{0.9, 0.01, 1.0, 0.8, 0.05, 1.0, 10};
  ExpectedPopulation p = expected_start(20, 10);
  ASSERT_EQ(p.females.size(), 12u);  // ages 0 to MAX_AGE + 1
  EXPECT_DOUBLE_EQ(p.total(), 20.0);

  // Year 1: the initial animals are immature, so no births; S(20) = 0.75 for all.
  ASSERT_TRUE(project_year(p, rates));
  EXPECT_NEAR(p.total(), 15.0, 1e-7);
  EXPECT_EQ(p.females[0], 0.0);
  EXPECT_NEAR(p.females[10], 0.75, 1e-8);

  // Year 2: R(15) = 0.8 / 1.75 for the 8 * 0.75 = 6 females of ages 3 to 10: 2.742857 young.
  // S is taken after the births, at N = 17.742857: 0.9 / 1.17742857.
  ASSERT_TRUE(project_year(p, rates));
  const double births = 6 * 0.8 / 1.75;
  const double s = 0.9 / (0.01 * (15 + births) + 1);
  EXPECT_NEAR(p.total(), s * (15 + births), 1e-7);
  EXPECT_NEAR(p.females[1], s * births / 2, 1e-8);  // the young survived their own year
  EXPECT_NEAR(p.males[1], s * births / 2, 1e-8);
  EXPECT_NEAR(p.females[11], s * 0.75, 1e-8);  // AGE 10 = MAX_AGE still survives

  // Year 3: those of AGE 11 count in N but die without a draw; the rest survive with S(N').
  const double n3 = p.total();
  const double old = p.females[11] + p.males[11];
  double mothers = 0.0;
  for (int age = 3; age <= 11; ++age) mothers += p.females[age];
  const double births3 = mothers * 0.8 / (0.05 * n3 + 1);
  const double s3 = 0.9 / (0.01 * (n3 + births3) + 1);
  ASSERT_TRUE(project_year(p, rates));
  EXPECT_NEAR(p.total(), s3 * (n3 + births3 - old), 1e-7);
}

// At an equilibrium the Leslie matrix of that year's S* and R* has lambda = 1: with the model's
// ages, R0 = (R*/2) sum_{x=3}^{MAX_AGE+1} S*^x = 1. With MAX_AGE 8 and S* = 0.9,
// sum = 0.729 (1 - 0.9^7) / 0.1 = 3.8032115 (below).
double breeding_sum(double s, int max_age) {
  double sum = 0.0;
  for (int x = 3; x <= max_age + 1; ++x) sum += std::pow(s, x);
  return sum;
}

// Survival fixed at 0.9 (alpha_s 0), reproduction density-dependent at the size N at the start of
// the year: R* = 2 / 3.8032 = 0.52587, and R(N*) = R* gives N* = (rmax / R* - 1) / alpha_r.
TEST(Equilibrium, ReproductionLimitedMeetsItsClosedForm) {
  const double r_star = 2.0 / breeding_sum(0.9, 8);
  const DensityRates rates{0.9, 0.0, 1.0, 0.9, 0.001, 1.0, 8};
  const std::optional<double> n = det_n_equilibrium(rates, 30);
  ASSERT_TRUE(n.has_value());
  EXPECT_NEAR(*n, (0.9 / r_star - 1) / 0.001, 1e-5);  // 711.45
}

// Reproduction fixed at R = 2 / 3.8032 (alpha_r 0), survival density-dependent at the size N'
// after the births. S(N'*) = 0.9 gives N'* = (0.95 / 0.9 - 1) / 0.001 = 55.56. In the stable
// population B daughters (and B sons) are born a year and f_x = B 0.9^x females of age x start a
// year, so N* = 2B sum_{x=1}^{9} 0.9^x and N'* = N* + 2B = 2B sum_{x=0}^{9} 0.9^x.
TEST(Equilibrium, SurvivalLimitedIsTakenAfterTheBirths) {
  const double r = 2.0 / breeding_sum(0.9, 8);
  const DensityRates rates{0.95, 0.001, 1.0, r, 0.0, 1.0, 8};
  const double after_births = (0.95 / 0.9 - 1) / 0.001;
  double from_one = 0.0, from_zero = 1.0;
  for (int x = 1; x <= 9; ++x) from_one += std::pow(0.9, x);
  from_zero += from_one;
  const std::optional<double> n = det_n_equilibrium(rates, 30);
  ASSERT_TRUE(n.has_value());
  EXPECT_NEAR(*n, after_births * from_one / from_zero, 1e-4);  // 47.0
}

// R0 at low density is (0.3 / 2) sum_{x=3}^{6} 0.5^x = 0.0328 < 1: the expected numbers shrink.
TEST(Equilibrium, ADecliningPopulationHasNone) {
  const DensityRates rates{0.5, 0.0, 1.0, 0.3, 0.0, 1.0, 5};
  EXPECT_EQ(det_n_equilibrium(rates, 1000), std::nullopt);
}

// Without density dependence and R0 > 1 the numbers grow until the limit of years: no
// equilibrium; and one that settles only late has none within fewer years.
TEST(Equilibrium, NoneWithoutSettlingInTime) {
  const DensityRates growing{0.9, 0.0, 1.0, 0.9, 0.0, 1.0, 8};
  EXPECT_EQ(det_n_equilibrium(growing, 30, {2000, 1e-9, 1e-9}), std::nullopt);
  const DensityRates limited{0.9, 0.0, 1.0, 0.9, 0.001, 1.0, 8};
  EXPECT_EQ(det_n_equilibrium(limited, 30, {10, 1e-9, 1e-9}), std::nullopt);
}

// A rate rule that fails at the sizes met (S at N = 0 with beta -1: 0 * infinity) gives none.
TEST(Equilibrium, AFailingRateHasNone) {
  const DensityRates rates{0.9, 0.0, -1.0, 0.9, 0.0, 1.0, 8};
  ExpectedPopulation p = expected_start(0, 8);
  EXPECT_FALSE(project_year(p, rates));
  EXPECT_EQ(det_n_equilibrium(rates, 0), std::nullopt);
}

}  // namespace
}  // namespace zentrel
