#include "projection/age_sex_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "projection/projection_figures.h"

namespace zentrel {
namespace {

// MAX_AGE 2 (ages 1 to 3 at a census), both sexes, breeding from age 1, two young per litter,
// three sons in eight (P = 0.375). Females survive 0.8 in their birth year, then 0.5; males 0.6,
// then 0.5. Mothers of ages 1, 2, 3 breed with R = 0.5, 0.5, 1.
//
// Daughters per mother reaching the next census: R(x) * 2 * 0.625 * 0.8 = R(x): 0.5, 0.5, 1; sons
// R(x) * 2 * 0.375 * 0.6 = 0.45 R(x). The matrix is block triangular (no births from males), so
// its eigenvalues are the female block's and the male block's zeros. The female block's
// characteristic polynomial is
//   lambda^3 - 0.5 lambda^2 - 0.5 * 0.5 lambda - 1 * 0.5 * 0.5
//   = (lambda - 1)(lambda^2 + 0.5 lambda + 0.25),
// whose other roots have modulus 0.5: lambda = 1, r = 0. l_x m_x = 0.5, 0.25, 0.25: R0 = 1 and the
// mean age of the mothers T = 0.5 + 2 * 0.25 + 3 * 0.25 = 1.75.
LifeHistoryRates worked_rates() {
  LifeHistoryRates rates;
  rates.density = DensityRates{0.5, 0.0, 1.0, 1.0, 0.0, 1.0, 2};
  rates.smax_females = {0.8, 0.5};
  rates.smax_males = {0.6, 0.5};
  rates.rmax_by_age = {0.5, 0.5, 1.0};
  rates.young_per_litter = 2.0;
  rates.male_share = 0.375;
  rates.breeding_age_females = 1;
  rates.breeding_age_males = 1;
  return rates;
}

TEST(AgeSexMatrix, HoldsTheWorkedRates) {
  const AgeSexMatrix m = age_sex_matrix(worked_rates());
  ASSERT_EQ(m.size(), 6);
  const std::vector<double> expected = {
      0.5,   0.5,   1.0,  0.0, 0.0, 0.0,  //
      0.5,   0.0,   0.0,  0.0, 0.0, 0.0,  //
      0.0,   0.5,   0.0,  0.0, 0.0, 0.0,  //
      0.225, 0.225, 0.45, 0.0, 0.0, 0.0,  //
      0.0,   0.0,   0.0,  0.5, 0.0, 0.0,  //
      0.0,   0.0,   0.0,  0.0, 0.5, 0.0,  //
  };
  const std::vector<double> dense = m.dense();
  ASSERT_EQ(dense.size(), expected.size());
  for (std::size_t k = 0; k < dense.size(); ++k) EXPECT_NEAR(dense[k], expected[k], 1e-15) << k;
}

TEST(AgeSexMatrix, WorkedGrowthFigures) {
  const ProjectionFigures f = projection_figures(worked_rates(), 100.0);
  ASSERT_TRUE(f.growth.has_value());
  EXPECT_NEAR(f.growth->lambda, 1.0, 1e-12);
  ASSERT_TRUE(f.growth->r.has_value());
  EXPECT_NEAR(*f.growth->r, 0.0, 1e-12);
  EXPECT_NEAR(f.growth->r0, 1.0, 1e-12);
  ASSERT_TRUE(f.growth->generation_time.has_value());
  EXPECT_NEAR(*f.growth->generation_time, 1.75, 1e-12);
}

// At lambda = 1 the stable numbers are the survivorships times the sex's share at birth:
// females 0.625 * (0.8, 0.4, 0.2), males 0.375 * (0.6, 0.3, 0.15), over their sum 1.26875. They
// are the matrix's right eigenvector: M v = lambda v.
TEST(AgeSexMatrix, StableDistributionIsTheEigenvector) {
  const LifeHistoryRates rates = worked_rates();
  const auto d = stable_distribution(rates, 1.0);
  ASSERT_TRUE(d.has_value());
  const double total = 1.26875;
  const std::vector<double> females = {0.0, 0.5 / total, 0.25 / total, 0.125 / total};
  const std::vector<double> males = {0.0, 0.225 / total, 0.1125 / total, 0.05625 / total};
  ASSERT_EQ(d->females.size(), 4u);
  ASSERT_EQ(d->males.size(), 4u);
  for (std::size_t age = 0; age < 4; ++age) {
    EXPECT_NEAR(d->females[age], females[age], 1e-15) << age;
    EXPECT_NEAR(d->males[age], males[age], 1e-15) << age;
  }
  const std::vector<double> dense = age_sex_matrix(rates).dense();
  std::vector<double> v = {d->females[1], d->females[2], d->females[3],
                           d->males[1],   d->males[2],   d->males[3]};
  for (std::size_t i = 0; i < 6; ++i) {
    double row = 0.0;
    for (std::size_t j = 0; j < 6; ++j) row += dense[i * 6 + j] * v[j];
    EXPECT_NEAR(row, v[i], 1e-15) << i;
  }
}

// With no life history the matrix's female block is the model's female matrix, entry for entry,
// and the figures are the same to the last bit.
TEST(AgeSexMatrix, ModelsOwnRatesGiveTheFemaleMatrix) {
  for (const auto& [s, r, max_age] : {std::tuple{0.8, 0.6, 3},
                                      {0.93, 0.41, 12},
                                      {1.3, -0.2, 2},
                                      {0.7, 1.7, 25},
                                      {0.55, 0.9, 0}}) {
    LifeHistoryRates rates;
    rates.density = DensityRates{s, 0.0, 1.0, r, 0.0, 1.0, max_age};
    const LeslieMatrix female = female_leslie_matrix(s, r, max_age);
    const AgeSexMatrix m = age_sex_matrix(rates);
    EXPECT_EQ(m.females.fertility, female.fertility) << s << " " << r;
    EXPECT_EQ(m.females.survival, female.survival) << s << " " << r;
    EXPECT_EQ(m.sons, female.fertility);  // even sexes: as many sons as daughters
  }
}

// Breeding from age 2 with MAX_AGE 2, S = 1, R = 1, one young, even sexes: daughters 0.5 at ages 2
// and 3, so lambda^3 = 0.5 lambda + 0.5, whose one positive root is 1; T = (2 + 3) / 2 = 2.5.
// Sons at the males' breeding age 1 change nothing.
TEST(AgeSexMatrix, FemaleBreedingAgeMovesTheFirstBirths) {
  LifeHistoryRates rates;
  rates.density = DensityRates{1.0, 0.0, 1.0, 1.0, 0.0, 1.0, 2};
  rates.breeding_age_females = 2;
  rates.breeding_age_males = 1;
  const ProjectionFigures f = projection_figures(rates, 10.0);
  ASSERT_TRUE(f.growth && f.growth->generation_time);
  EXPECT_NEAR(f.growth->lambda, 1.0, 1e-12);
  EXPECT_NEAR(*f.growth->generation_time, 2.5, 1e-12);
  // Stationary and every animal lives to MAX_AGE + 1: each age and sex holds a sixth.
  ASSERT_TRUE(f.stable);
  for (int age = 1; age <= 3; ++age) {
    EXPECT_NEAR(f.stable->females[age], 1.0 / 6.0, 1e-12) << age;
    EXPECT_NEAR(f.stable->males[age], 1.0 / 6.0, 1e-12) << age;
  }
}

TEST(AgeSexMatrix, NoDaughtersNoStableDistribution) {
  LifeHistoryRates rates = worked_rates();
  rates.male_share = 1.0;
  const ProjectionFigures f = projection_figures(rates, 10.0);
  ASSERT_TRUE(f.growth);
  EXPECT_EQ(f.growth->lambda, 0.0);
  EXPECT_FALSE(f.stable);
}

}  // namespace
}  // namespace zentrel
