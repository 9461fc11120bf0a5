#include "scenario/year_variation.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace zentrel {
namespace {

constexpr int kDraws = 100000;

struct Moments {
  double mean;
  double variance;
};

Moments moments(const std::vector<double>& x) {
  const double n = static_cast<double>(x.size());
  const double mean = std::accumulate(x.begin(), x.end(), 0.0) / n;
  double squares = 0.0;
  for (const double v : x) squares += (v - mean) * (v - mean);
  return {mean, squares / (n - 1)};
}

// The Beta(a, b) of mean m and standard deviation sd has excess kurtosis
// 6 [(a - b)^2 (a + b + 1) - a b (a + b + 2)] / [a b (a + b + 2) (a + b + 3)], and a sample
// variance's standard error is sqrt((excess + 2) / n) sd^2.
double variance_standard_error(double m, double sd, int n) {
  const double k = m * (1 - m) / (sd * sd) - 1;
  const double a = m * k, b = (1 - m) * k;
  const double excess = 6 * ((a - b) * (a - b) * (a + b + 1) - a * b * (a + b + 2)) /
                        (a * b * (a + b + 2) * (a + b + 3));
  return std::sqrt((excess + 2) / n) * sd * sd;
}

struct BetaCase {
  const char* name;
  double mean;
  double sd;
};

const BetaCase kBetaCases[] = {
    {"HighSurvival", 0.95, 0.03},
    {"Middle", 0.5, 0.2},
    {"Skewed", 0.1, 0.08},
    {"NearItsLimit", 0.3, 0.45},  // sqrt(0.21) = 0.458: a U-shaped Beta
};

class BetaMarginal : public ::testing::TestWithParam<BetaCase> {};

TEST_P(BetaMarginal, MatchesItsMeanAndStandardDeviation) {
  const BetaCase& c = GetParam();
  ASSERT_EQ(check_beta_sd("--ev-smax", c.mean, c.sd), std::nullopt);
  // Survival varies with this case; reproduction varies with a fixed Beta beside it.
  const YearVariation variation({c.mean, c.sd, 0.5, 0.1, 0.5});
  ScenarioStream stream(2024);
  std::vector<double> values;
  for (int k = 0; k < kDraws; ++k) {
    const double v = variation.draw(stream).smax;
    ASSERT_GE(v, 0.0);
    ASSERT_LE(v, 1.0);
    values.push_back(v);
  }
  const Moments got = moments(values);
  EXPECT_NEAR(got.mean, c.mean, 5 * c.sd / std::sqrt(kDraws));
  EXPECT_NEAR(got.variance, c.sd * c.sd, 5 * variance_standard_error(c.mean, c.sd, kDraws));
}

INSTANTIATE_TEST_SUITE_P(Cases, BetaMarginal, ::testing::ValuesIn(kBetaCases),
                         [](const auto& info) { return info.param.name; });

std::vector<double> ranks(const std::vector<double>& x) {
  std::vector<std::size_t> order(x.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&x](std::size_t i, std::size_t j) { return x[i] < x[j]; });
  std::vector<double> rank(x.size());
  for (std::size_t r = 0; r < order.size(); ++r) rank[order[r]] = static_cast<double>(r);
  return rank;
}

double pearson(const std::vector<double>& x, const std::vector<double>& y) {
  const Moments mx = moments(x), my = moments(y);
  double sum = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) sum += (x[i] - mx.mean) * (y[i] - my.mean);
  return sum / (x.size() - 1) / std::sqrt(mx.variance * my.variance);
}

class Copula : public ::testing::TestWithParam<double> {};

// Monotone transforms keep ranks, so the values' Spearman correlation is that of two standard
// normals with correlation rho: (6 / pi) asin(rho / 2). Its standard error is below 1 / sqrt(n).
TEST_P(Copula, GivesTheRankCorrelationOfTheNormals) {
  const double rho = GetParam();
  const YearVariation variation({0.9, 0.05, 0.4, 0.15, rho});
  ScenarioStream stream(99);
  std::vector<double> s, r;
  for (int k = 0; k < kDraws; ++k) {
    const YearValues v = variation.draw(stream);
    s.push_back(v.smax);
    r.push_back(v.rmax);
  }
  const double expected = 6 / std::numbers::pi * std::asin(rho / 2);
  EXPECT_NEAR(pearson(ranks(s), ranks(r)), expected, 5 / std::sqrt(kDraws));
}

INSTANTIATE_TEST_SUITE_P(Rho, Copula, ::testing::Values(-0.8, 0.0, 0.8), [](const auto& info) {
  return info.index == 0 ? std::string("Minus08") : info.index == 1 ? "Zero" : "Plus08";
});

struct DrawCountCase {
  const char* name;
  double sd_smax;
  double sd_rmax;
  uint64_t normals;
};

const DrawCountCase kDrawCountCases[] = {
    {"NoneVaries", 0.0, 0.0, 0},
    {"SurvivalVaries", 0.05, 0.0, 1},
    {"ReproductionVaries", 0.0, 0.1, 1},
    {"BothVary", 0.05, 0.1, 2},
};

class DrawCount : public ::testing::TestWithParam<DrawCountCase> {};

// A fixed value is exactly its mean and costs no number from the stream.
TEST_P(DrawCount, OnlyVaryingValuesDraw) {
  const DrawCountCase& c = GetParam();
  const YearVariation variation({0.95, c.sd_smax, 0.6, c.sd_rmax, 0.3});
  EXPECT_EQ(variation.varies(), c.normals > 0);
  ScenarioStream stream(1);
  for (int year = 1; year <= 100; ++year) {
    const YearValues v = variation.draw(stream);
    if (c.sd_smax == 0.0) {
      EXPECT_EQ(v.smax, 0.95);
    }
    if (c.sd_rmax == 0.0) {
      EXPECT_EQ(v.rmax, 0.6);
    }
  }
  EXPECT_EQ(stream.draws(), 100 * c.normals);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawCount, ::testing::ValuesIn(kDrawCountCases),
                         [](const auto& info) { return info.param.name; });

struct CheckCase {
  const char* name;
  double mean;
  double sd;
  const char* message;  // nullptr: accepted
};

const CheckCase kCheckCases[] = {
    {"ZeroWithAnyMean", 1.7, 0.0, nullptr},
    {"Possible", 0.95, 0.2, nullptr},
    // sqrt(0.95 * 0.05) = 0.217944...: cut, not rounded, to 0.2179.
    {"TooLarge", 0.95, 0.22,
     "--ev-smax: the standard deviation 0.22 is too large for the mean 0.95; it must be below "
     "0.2179"},
    // sqrt(0.25) = 0.5 exactly, and 0.5 itself is refused: sd^2 must be below m (1 - m).
    {"AtTheLimit", 0.5, 0.5,
     "--ev-smax: the standard deviation 0.5 is too large for the mean 0.5; it must be below 0.5"},
    {"MeanOne", 1.0, 0.01,
     "--ev-smax: a standard deviation above 0 needs a mean strictly between 0 and 1, not 1"},
    {"MeanZero", 0.0, 0.01,
     "--ev-smax: a standard deviation above 0 needs a mean strictly between 0 and 1, not 0"},
    {"Negative", 0.5, -0.1, "--ev-smax: the standard deviation -0.1 must not be negative"},
};

class CheckSd : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckSd, RefusesWhatNoBetaHas) {
  const CheckCase& c = GetParam();
  const std::optional<std::string> message = check_beta_sd("--ev-smax", c.mean, c.sd);
  if (c.message == nullptr)
    EXPECT_EQ(message, std::nullopt);
  else
    EXPECT_EQ(message, std::optional<std::string>(c.message));
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckSd, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return info.param.name; });

TEST(CheckCorrelation, AcceptsMinusOneToOneOnly) {
  EXPECT_EQ(check_correlation("--ev-correlation", -1.0), std::nullopt);
  EXPECT_EQ(check_correlation("--ev-correlation", 1.0), std::nullopt);
  EXPECT_EQ(check_correlation("--ev-correlation", 1.5),
            std::optional<std::string>("--ev-correlation: the correlation 1.5 must lie between -1 "
                                       "and 1"));
  EXPECT_NE(check_correlation("--ev-correlation", std::nan("")), std::nullopt);
}

// With rho = 1 both values come from the same normal: equal quantile levels, so with equal
// Betas the two values are equal.
TEST(YearVariation, FullCorrelationGivesEqualLevels) {
  const YearVariation variation({0.7, 0.1, 0.7, 0.1, 1.0});
  ScenarioStream stream(8);
  for (int k = 0; k < 100; ++k) {
    const YearValues v = variation.draw(stream);
    EXPECT_DOUBLE_EQ(v.smax, v.rmax);
  }
}

// The exact value of the year's Beta at normal score z, as year_variation.cpp computes it.
double exact_value(double mean, double sd, double z) {
  using InDouble = boost::math::policies::policy<boost::math::policies::promote_double<false>>;
  const boost::math::normal_distribution<double, InDouble> standard(0.0, 1.0);
  const double k = mean * (1 - mean) / (sd * sd) - 1;
  return boost::math::ibeta_inv(mean * k, (1 - mean) * k, boost::math::cdf(standard, z),
                                InDouble());
}

struct ValueCase {
  const char* name;
  double mean;
  double sd;
  bool tabled;  // a, b >= 0.75: within 1e-9 for |z| <= 4, exact beyond
};

const ValueCase kValueCases[] = {
    {"WindowSurvival", 0.95, 0.03, true},         // a 49.2, b 2.59
    {"WindowReproduction", 0.9, 0.1, true},       // a 7.2, b 0.8
    {"JShaped", 0.95, 0.2, false},                // a 0.178, b 0.0094
    {"UShaped", 0.3, 0.45, false},                // a 0.011, b 0.026
    {"BelowTheSmallestShape", 0.9, 0.15, false},  // a 2.7, b 0.3
};

class YearValue : public ::testing::TestWithParam<ValueCase> {};

// Only survival varies, so each year takes one normal: a twin stream gives the same normals.
TEST_P(YearValue, IsExactOrWithinTheTablesBound) {
  const ValueCase& c = GetParam();
  const YearVariation variation({c.mean, c.sd, 0.6, 0.0, 0.0});
  ScenarioStream stream(17), twin(17);
  int beyond = 0;
  for (int k = 0; k < 50000; ++k) {
    const double value = variation.draw(stream).smax;
    const double z = twin.normal();
    const double exact = exact_value(c.mean, c.sd, z);
    if (c.tabled && std::fabs(z) <= 4.0) {
      ASSERT_NEAR(value, exact, 1e-9) << z;
    } else {
      ASSERT_EQ(value, exact) << z;
      beyond += std::fabs(z) > 4.0 ? 1 : 0;
    }
  }
  if (c.tabled) {
    EXPECT_GT(beyond, 0);  // about 3 of 50000 lie beyond 4
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, YearValue, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return info.param.name; });

// Betas too narrow for the incomplete Beta's inversion (k = m (1 - m) / sd^2 - 1 of 1e8 and more,
// where Boost's inversion gives up past about 1e11) take the Cornish-Fisher expansion: near k of
// 1e8 it agrees with the inversion, which is still good there, to 1e-12; far beyond it no value
// throws, each lies within [0, 1] and within 8.5 sd of the mean, and the draws keep the mean and
// the standard deviation.
struct NarrowCase {
  const char* name;
  double mean;
  double sd;
  bool compare_with_inversion;
};

const NarrowCase kNarrowCases[] = {
    {"KOfOneHundredMillion", 0.9, 3e-5, true},  {"SymmetricKOfOneHundredMillion", 0.5, 5e-5, true},
    {"SkewedKOfABillion", 0.999, 1e-6, true},   {"WhereTheInversionFails", 0.95, 1e-7, false},
    {"SymmetricAndTiny", 0.5, 1e-9, false},     {"NearOne", 0.999, 1e-9, false},
    {"VarianceUnderflows", 0.9, 1e-300, false},
};

class NarrowBeta : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowBeta, TakesTheExpansionWithinTheInversionsDigits) {
  const NarrowCase& c = GetParam();
  const YearVariation variation({c.mean, c.sd, 0.6, 0.0, 0.0});
  ScenarioStream stream(5), twin(5);
  std::vector<double> values;
  for (int k = 0; k < kDraws; ++k) {
    const double value = variation.draw(stream).smax;
    const double z = twin.normal();
    ASSERT_GE(value, 0.0);
    ASSERT_LE(value, 1.0);
    ASSERT_LE(std::fabs(value - c.mean), 8.5 * c.sd + 1e-16) << z;
    if (c.compare_with_inversion && k < 2000) {
      ASSERT_NEAR(value, exact_value(c.mean, c.sd, z), 1e-12) << z;
    }
    values.push_back(value - c.mean);
  }
  const Moments m = moments(values);
  EXPECT_NEAR(m.mean, 0.0, 5 * c.sd / std::sqrt(static_cast<double>(kDraws)) + 1e-300);
  if (c.sd > 1e-100) {
    EXPECT_NEAR(std::sqrt(m.variance), c.sd, 0.01 * c.sd);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NarrowBeta, ::testing::ValuesIn(kNarrowCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zentrel
