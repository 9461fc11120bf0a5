#include "projection/leslie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/yearly_cycle.h"

namespace zentrel {
namespace {

// The model's matrix for MAX_AGE 3: ages 1 to 4 at the start of a year; ages 3 and 4 breed, each
// daughter (R/2) living to the next census (S); every class but the oldest survives (S).
TEST(FemaleLeslieMatrix, FollowsTheModelsAgeConventions) {
  const LeslieMatrix m = female_leslie_matrix(0.8, 0.6, 3);
  ASSERT_EQ(m.size(), 4);
  const double f = 0.3 * 0.8;
  const std::vector<double> expected = {
      0.0, 0.0, f,   f,    //
      0.8, 0.0, 0.0, 0.0,  //
      0.0, 0.8, 0.0, 0.0,  //
      0.0, 0.0, 0.8, 0.0,  //
  };
  const std::vector<double> dense = m.dense();
  ASSERT_EQ(dense.size(), expected.size());
  for (std::size_t k = 0; k < dense.size(); ++k) EXPECT_DOUBLE_EQ(dense[k], expected[k]) << k;
}

TEST(FemaleLeslieMatrix, RatesAreTakenAsProbabilities) {
  const LeslieMatrix m = female_leslie_matrix(1.3, -0.2, 2);
  EXPECT_EQ(m.survival, (std::vector<double>{1.0, 1.0}));
  EXPECT_EQ(m.fertility, (std::vector<double>{0.0, 0.0, 0.0}));
  EXPECT_EQ(female_leslie_matrix(0.9, 0.5, -1).size(), 0);  // a newborn dies in its year
}

struct GrowthCase {
  const char* name;
  LeslieMatrix matrix;
  double lambda;
  double r0;
  double generation_time;
};

const GrowthCase kGrowthCases[] = {
    // MAX_AGE 2: only age 3 breeds, so lambda^3 = (R/2) S^3: with S = 0.8 and R/2 = 0.343 = 0.7^3,
    // lambda = 0.8 * 0.7 = 0.56. R0 = 0.343 * 0.512 = 0.175616; every mother is 3.
    {"OneBreedingAge", female_leslie_matrix(0.8, 0.686, 2), 0.56, 0.175616, 3.0},
    // MAX_AGE 3, S = 1, R = 1: lambda^4 = 0.5 lambda + 0.5, whose only positive root (one sign
    // change) is 1, the Perron root; R0 = 0.5 + 0.5 = 1, T = 3 * 0.5 + 4 * 0.5 = 3.5.
    {"Stationary", female_leslie_matrix(1.0, 1.0, 3), 1.0, 1.0, 3.5},
    // MAX_AGE 3, S = 0.5, R = 1: l_x m_x = 0.5 * 0.5^x, so lambda = 0.5 mu with mu^4 = 0.5 mu + 0.5
    // as above: lambda = 0.5. R0 = 0.0625 + 0.03125 = 0.09375; T = 3 * 0.5 + 4 * 0.5 = 3.5.
    {"Declining", female_leslie_matrix(0.5, 1.0, 3), 0.5, 0.09375, 3.5},
    // A general matrix [[1, 2, 8], [0.5, 0, 0], [0, 0.5, 0]]: lambda^3 - lambda^2 - lambda - 2 =
    // (lambda - 2)(lambda^2 + lambda + 1), so lambda = 2 (the others have modulus 1). l_x m_x =
    // 1, 1, 2: R0 = 4, T = 1 * 1/2 + 2 * 1/4 + 3 * 2/8 = 1.75.
    {"Textbook", LeslieMatrix{{1.0, 2.0, 8.0}, {0.5, 0.5}}, 2.0, 4.0, 1.75},
};

class Growth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(Growth, MatchesTheWorkedMatrix) {
  const GrowthCase& c = GetParam();
  const DeterministicGrowth g = deterministic_growth(c.matrix);
  EXPECT_NEAR(g.lambda, c.lambda, 1e-12);
  ASSERT_TRUE(g.r.has_value());
  EXPECT_NEAR(*g.r, std::log(c.lambda), 1e-12);
  EXPECT_NEAR(g.r0, c.r0, 1e-12);
  ASSERT_TRUE(g.generation_time.has_value());
  EXPECT_NEAR(*g.generation_time, c.generation_time, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, Growth, ::testing::ValuesIn(kGrowthCases),
                         [](const auto& info) { return info.param.name; });

// With a maximum age of 1 nobody reaches age 3: nothing is born, the matrix is nilpotent.
TEST(Growth, NoBreedingAgeGivesLambdaZero) {
  const DeterministicGrowth g = deterministic_growth(female_leslie_matrix(0.9, 0.8, 1));
  EXPECT_EQ(g.lambda, 0.0);
  EXPECT_EQ(g.r0, 0.0);
  EXPECT_FALSE(g.r.has_value());
  EXPECT_FALSE(g.generation_time.has_value());
}

// A long life: lambda solves (R/2) sum_{x=3}^{61} (S / lambda)^x = 1; checked through that
// equation rather than a closed form.
TEST(Growth, ALargeMatrixSolvesEulerLotka) {
  const double s = 0.93, half_r = 0.2;
  const DeterministicGrowth g = deterministic_growth(female_leslie_matrix(s, 2 * half_r, 60));
  double sum = 0.0;
  for (int x = 3; x <= 61; ++x) sum += half_r * std::pow(s / g.lambda, x);
  EXPECT_NEAR(sum, 1.0, 1e-12);
  EXPECT_GT(g.lambda, 1.0);  // R0 = 0.2 * sum 0.93^x = 2.3 > 1
  EXPECT_GT(g.r0, 1.0);
}

// The matrix's conventions against the model itself: without density dependence (alpha 0) the
// mean size of many animals grows by lambda a year once the initial ages have faded. For S 0.85,
// R 0.9, MAX_AGE 6, lambda = 1.00528; a matrix that left out the oldest class (AGE 7) would give
// 0.97098, one without the newborns' own survival 1.04115, one with maturity at 2 more still.
TEST(Growth, LambdaIsTheModelsGrowthWithoutDensityDependence) {
  auto state = std::make_unique<SimulationState>();
  state->N_INI = 40000;
  state->SURV_PROB = 0.85;
  state->REP_PROB = 0.9;
  state->MAX_AGE = 6;
  state->ALPHAS = state->ALPHAR = 0.0;
  state->BETAS = state->BETAR = 1.0;
  YearArray<double> sizes;
  sizes.fill(0.0);
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    state->generator.set_seed(seed);
    STARTPOPULATION(*state, state->generator);
    YearRates rates(*state);
    run_years(*state, state->generator, rates,
              [&sizes](int year, int32_t size) { sizes[year] += size; });
  }
  const double lambda = deterministic_growth(female_leslie_matrix(0.85, 0.9, 6)).lambda;
  EXPECT_NEAR(lambda, 1.00528, 1e-5);
  // Years 40 to 100: the transient of the initial ages has shrunk below 10^-4 by then.
  const double growth = std::pow(sizes[MAX_YEARS] / sizes[40], 1.0 / (MAX_YEARS - 40));
  EXPECT_NEAR(growth, lambda, 0.001 * lambda);  // measured: 2e-5
}

}  // namespace
}  // namespace zentrel
