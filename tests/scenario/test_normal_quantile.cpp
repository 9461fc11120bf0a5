#include "scenario/normal_quantile.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>

namespace zentrel {
namespace {

// Boost's quantile in its default precision (long double work) as the reference.
double reference(double u) {
  static const boost::math::normal_distribution<double> standard(0.0, 1.0);
  return boost::math::quantile(standard, u);
}

struct QuantileCase {
  const char* name;
  double u;
};

const QuantileCase kCases[] = {
    {"Tiny", 1e-300},
    {"TwoToMinus53", 0x1p-53},
    {"FarTailEdgeBelow", 1.3e-11},  // r = sqrt(-log u) just above 5: the far branch
    {"FarTailEdgeAbove", 1.5e-11},  // just below 5: the near branch
    {"OnePerMillion", 1e-6},
    {"NearTailEdge", 0.0749},  // |u - 1/2| just above 0.425
    {"CentreEdge", 0.0751},
    {"Quarter", 0.25},
    {"AboveHalf", 0.5 + 0x1p-40},
    {"ThreeQuarters", 0.75},
    {"UpperCentreEdge", 0.9249},
    {"UpperTail", 0.975},
    {"OneMinusTwoToMinus40", 1.0 - 0x1p-40},
    {"OneMinusTwoToMinus53", 1.0 - 0x1p-53},
};

class NormalQuantile : public ::testing::TestWithParam<QuantileCase> {};

TEST_P(NormalQuantile, AgreesWithBoostToAFewUlps) {
  const double u = GetParam().u;
  const double expected = reference(u);
  EXPECT_NEAR(standard_normal_quantile(u), expected, 1e-15 * std::fabs(expected)) << u;
}

INSTANTIATE_TEST_SUITE_P(Grid, NormalQuantile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// Every 2^-20th level of the stream's kind (a multiple of 2^-53), and a logarithmic sweep of
// both tails down to 2^-53.
TEST(NormalQuantile, AgreesWithBoostOverTheWholeRange) {
  double worst = 0.0;
  auto check = [&worst](double u) {
    const double expected = reference(u);
    if (expected == 0.0) return;
    worst =
        std::max(worst, std::fabs(standard_normal_quantile(u) - expected) / std::fabs(expected));
  };
  for (int k = 1; k < (1 << 20); ++k) check(std::ldexp(k, -20));
  for (int e = 21; e <= 53; ++e) {
    for (int k = 1; k < 16; ++k) {
      const double u = std::ldexp(16 + k, -e - 4);
      check(u);
      check(1.0 - u);
    }
  }
  EXPECT_LT(worst, 1e-15);
}

// Known values: Phi^-1(1/2) = 0 exactly, Phi^-1(0.975) = 1.959963984540054 (the 95% interval's
// half-width), and the symmetry Phi^-1(1 - u) = -Phi^-1(u) (levels whose 1 - u is exact).
TEST(NormalQuantile, KnownValuesAndSymmetry) {
  EXPECT_EQ(standard_normal_quantile(0.5), 0.0);
  EXPECT_NEAR(standard_normal_quantile(0.975), 1.959963984540054, 2e-15);
  for (const double u : {0x1p-53, 0x1p-30, 0x1p-7, 0.1875, 0.4375}) {
    EXPECT_DOUBLE_EQ(standard_normal_quantile(1.0 - u), -standard_normal_quantile(u)) << u;
  }
}

}  // namespace
}  // namespace zentrel
