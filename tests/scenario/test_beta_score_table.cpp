#include "scenario/beta_score_table.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <cmath>

namespace zentrel {
namespace {

constexpr double kBound = 1e-9;  // beta_score_table.h

double phi_cdf(double z) {
  return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// The largest distance between the table and `exact` over 20001 scores on [-4, 4].
template <typename Exact>
double worst_error(const BetaScoreTable& table, Exact exact) {
  double worst = 0.0;
  for (int k = 0; k <= 20000; ++k) {
    const double z = -4.0 + 8.0 * k / 20000;
    const double error = std::fabs(table(z) - exact(z));
    if (!(error <= worst)) worst = error;  // NaN counts as the worst
  }
  return worst;
}

// Betas whose quantile function has a closed form: Beta(1, 1) is uniform (g = Phi), Beta(2, 1)
// has F(x) = x^2 (g = sqrt(Phi)), Beta(1, 2) has F(x) = 1 - (1 - x)^2 (g = 1 - sqrt(1 - Phi)).
TEST(BetaScoreTable, KnownQuantileFunctions) {
  EXPECT_LT(worst_error(BetaScoreTable(1, 1), phi_cdf), kBound);
  EXPECT_LT(worst_error(BetaScoreTable(2, 1), [](double z) { return std::sqrt(phi_cdf(z)); }),
            kBound);
  EXPECT_LT(
      worst_error(BetaScoreTable(1, 2), [](double z) { return 1.0 - std::sqrt(phi_cdf(-z)); }),
      kBound);
}

struct BetaCase {
  const char* name;
  double mean;
  double sd;
};

const BetaCase kCases[] = {
    {"WindowSurvival", 0.95, 0.03},              // a 49.2, b 2.59
    {"WindowReproduction", 0.9, 0.1},            // a 7.2, b 0.8
    {"Symmetric", 0.5, 0.2},                     // a = b = 2.625
    {"SmallMean", 0.1, 0.05},                    // a 3.5, b 31.5
    {"NearTheLargestTabledSd", 0.5, 0.316},      // a = b = 0.752
    {"NearTheSmallestTabledShape", 0.8, 0.175},  // a 3.38, b 0.845
    {"Narrow", 0.5, 0.001},                      // a = b = 124999.5
    {"NarrowNearOne", 0.99, 0.0001},             // a 980099, b 9900
};

class TabledBeta : public ::testing::TestWithParam<BetaCase> {};

TEST_P(TabledBeta, StaysWithinTheBoundOfTheExactValue) {
  const BetaCase& c = GetParam();
  const double k = c.mean * (1 - c.mean) / (c.sd * c.sd) - 1;
  const double a = c.mean * k, b = (1 - c.mean) * k;
  ASSERT_TRUE(BetaScoreTable::suits(a, b));
  const BetaScoreTable table(a, b);
  ASSERT_TRUE(table.usable());
  const boost::math::normal_distribution<double> standard(0.0, 1.0);
  EXPECT_LT(worst_error(table,
                        [&](double z) {
                          return boost::math::ibeta_inv(a, b, boost::math::cdf(standard, z));
                        }),
            kBound);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabledBeta, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The edges of what is tabled: both shapes at the smallest, one at the smallest beside a large
// one.
TEST(BetaScoreTable, EdgesOfTheTabledShapes) {
  const boost::math::normal_distribution<double> standard(0.0, 1.0);
  const double s = BetaScoreTable::kSmallestShape;
  for (const auto& shapes : {std::pair{s, s}, std::pair{s, 50.0}, std::pair{50.0, s},
                             std::pair{s, 1e5}, std::pair{1e5, s}}) {
    const double a = shapes.first;  // plain names: a lambda cannot capture a structured binding
    const double b = shapes.second;
    const BetaScoreTable table(a, b);
    EXPECT_LT(worst_error(table,
                          [&](double z) {
                            return boost::math::ibeta_inv(a, b, boost::math::cdf(standard, z));
                          }),
              kBound)
        << a << " " << b;
  }
}

// U- and J-shaped Betas, with a pole at 0 or 1, are left to the exact value.
TEST(BetaScoreTable, RefusesShapesBelowTheSmallest) {
  EXPECT_TRUE(BetaScoreTable::suits(0.75, 0.75));
  EXPECT_FALSE(BetaScoreTable::suits(0.178, 0.0094));  // mean 0.95, sd 0.2
  EXPECT_FALSE(BetaScoreTable::suits(7.2, 0.7));
  EXPECT_FALSE(BetaScoreTable::suits(0.7, 7.2));
}

}  // namespace
}  // namespace zentrel
