#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "projection/expected_population.h"
#include "projection/projection_figures.h"

namespace zentrel {
namespace {

// MAX_AGE 2 without density dependence: females survive 0.8 in their birth year, then 0.5; males
// 0.6, then 0.5; mothers of ages 1, 2, 3 breed with R = 0.5, 0.5, 1, two young a litter, three
// sons in eight. The model's probabilities differ from the rates by at most 2^-32.
LifeHistoryRates rates() {
  LifeHistoryRates r;
  r.density = DensityRates{0.5, 0.0, 1.0, 1.0, 0.0, 1.0, 2};
  r.smax_females = {0.8, 0.5};
  r.smax_males = {0.6, 0.5};
  r.rmax_by_age = {0.5, 0.5, 1.0};
  r.young_per_litter = 2.0;
  r.male_share = 0.375;
  r.breeding_age_females = 1;
  r.breeding_age_males = 1;
  return r;
}

// Ten females of age 1, ten of age 2 and five males of age 1.
ExpectedPopulation start() {
  return ExpectedPopulation{{0, 10, 10, 0}, {0, 5, 0, 0}, false};
}

// By hand: 0.5 * 10 + 0.5 * 10 = 10 litters, 20 young, 12.5 daughters and 7.5 sons; then the
// females 12.5 * 0.8 = 10 of age 1, 10 * 0.5 = 5 of ages 2 and 3; the males 7.5 * 0.6 = 4.5 of
// age 1 and 5 * 0.5 = 2.5 of age 2: 27 in all.
TEST(LifeHistoryYear, FollowsTheRatesByAgeAndSex) {
  ExpectedPopulation p = start();
  ASSERT_TRUE(project_year(p, rates()));
  const double females[] = {0, 10, 5, 5};
  const double males[] = {0, 4.5, 2.5, 0};
  for (int age = 0; age < 4; ++age) {
    EXPECT_NEAR(p.females[age], females[age], 1e-6) << age;
    EXPECT_NEAR(p.males[age], males[age], 1e-6) << age;
  }
  EXPECT_NEAR(p.total(), 27.0, 1e-6);
}

// K = 20 keeps the same share of every age and sex: each number times 20 / 27.
TEST(LifeHistoryYear, TheCeilingKeepsEveryShare) {
  LifeHistoryRates r = rates();
  r.capacity = 20;
  ExpectedPopulation p = start();
  ASSERT_TRUE(project_year(p, r));
  EXPECT_NEAR(p.total(), 20.0, 1e-9);
  EXPECT_NEAR(p.females[1], 10 * 20.0 / 27, 1e-6);
  EXPECT_NEAR(p.males[2], 2.5 * 20.0 / 27, 1e-6);
}

// With the males' breeding age 2 no male of age 1 is mature: no births, survival alone.
TEST(LifeHistoryYear, BirthsNeedAMatureMale) {
  LifeHistoryRates r = rates();
  r.breeding_age_males = 2;
  ExpectedPopulation p = start();
  ASSERT_TRUE(project_year(p, r));
  EXPECT_NEAR(p.total(), 5 + 5 + 2.5, 1e-6);
}

// Growing without density dependence, the projection settles at the ceiling.
TEST(LifeHistoryEquilibrium, SettlesAtK) {
  LifeHistoryRates r;
  r.density = DensityRates{0.9, 0.0, 1.0, 0.8, 0.0, 1.0, 10};
  r.capacity = 500;
  const auto n = det_n_equilibrium(r, expected_start(30, 10));
  ASSERT_TRUE(n);
  EXPECT_NEAR(*n, 500.0, 1e-6);
}

// From the stable distribution the expected numbers grow by lambda in one year: 1'Mv = lambda.
// Three young a litter make lambda well above 1.
TEST(LifeHistoryEquilibrium, TheStableStartGrowsByLambda) {
  LifeHistoryRates r = rates();
  r.young_per_litter = 3.0;
  const ProjectionFigures f = projection_figures(r, 100.0);
  ASSERT_TRUE(f.growth && f.stable);
  ASSERT_GT(f.growth->lambda, 1.2);
  ExpectedPopulation p = expected_start(*f.stable, 100.0);
  EXPECT_NEAR(p.total(), 100.0, 1e-9);
  ASSERT_TRUE(project_year(p, r));
  EXPECT_NEAR(p.total(), 100.0 * f.growth->lambda, 1e-5);
}

// A maximum by age is the vector's entry, the last for older ages, times the expected factor;
// without a vector, the maximum for every age; no births below the mother's breeding age.
TEST(LifeHistoryRates, MaximaByAge) {
  LifeHistoryRates r = rates();
  r.survival_factor = 0.5;
  r.reproduction_factor = 0.25;
  r.breeding_age_females = 2;
  EXPECT_DOUBLE_EQ(r.smax(true, 0), 0.4);
  EXPECT_DOUBLE_EQ(r.smax(true, 7), 0.25);
  EXPECT_DOUBLE_EQ(r.smax(false, 0), 0.3);
  EXPECT_EQ(r.rmax(1), 0.0);
  EXPECT_DOUBLE_EQ(r.rmax(2), 0.125);
  EXPECT_DOUBLE_EQ(r.rmax(4), 0.25);
  EXPECT_DOUBLE_EQ(r.rmax(9), 0.25);
  r.smax_males.clear();
  r.rmax_by_age.clear();
  EXPECT_EQ(r.smax(false, 4), 0.5);  // density.smax holds its factor already
  EXPECT_EQ(r.rmax(2), 1.0);
}

}  // namespace
}  // namespace zentrel
