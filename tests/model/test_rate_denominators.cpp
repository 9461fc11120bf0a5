#include "model/rate_denominators.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/errors.h"
#include "model/rates.h"

namespace zentrel {
namespace {

struct RuleCase {
  const char* name;
  double maximum;
  double alpha;
  double beta;
};

const RuleCase kRuleCases[] = {
    {"InitialSurvival", 0.95, 0.001, 1.5},   {"InitialReproduction", 0.9, 0.0001, 3.0},
    {"YearValue", 0.8734512398, 0.001, 1.5}, {"NoDensityDependence", 0.7, 0.0, 2.0},
    {"NegativeAlpha", 0.5, -0.0001, 1.0},    {"FractionalBeta", 1.3, 0.02, 0.37},
    {"ZeroMaximum", 0.0, 0.1, 1.0},
};

class SplitRule : public ::testing::TestWithParam<RuleCase> {};

// The same bits as RATE for every size, met the first time or again.
TEST_P(SplitRule, GivesRatesBitForBit) {
  const RuleCase& c = GetParam();
  RateDenominators denominators(c.alpha, c.beta);
  for (int pass = 0; pass < 2; ++pass)
    for (int32_t n = 0; n <= 3000; n += 7)
      ASSERT_EQ(rate_from_denominator(c.maximum, denominators(n)),
                RATE(c.maximum, c.alpha, c.beta, n))
          << "n " << n;
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitRule, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return info.param.name; });

std::string error_of(const std::function<double()>& rate) {
  try {
    rate();
  } catch (const ModelError& error) {
    return error.what();
  }
  return "";
}

// Where RATE fails, the split rule fails with the same message, every time the size comes up:
// a zero denominator (alpha -1, N^0 = 1), with a maximum above 0 and with 0; an overflowing power.
TEST(SplitRule, FailsWhereRateFails) {
  struct Failing {
    double maximum, alpha, beta;
    int32_t n;
  };
  for (const Failing f :
       {Failing{0.5, -1.0, 0.0, 10}, Failing{0.0, -1.0, 0.0, 10}, Failing{0.5, 1.0, 1e6, 1000}}) {
    const std::string expected = error_of([&] { return RATE(f.maximum, f.alpha, f.beta, f.n); });
    ASSERT_NE(expected, "");
    RateDenominators denominators(f.alpha, f.beta);
    for (int pass = 0; pass < 2; ++pass)
      EXPECT_EQ(error_of([&] { return rate_from_denominator(f.maximum, denominators(f.n)); }),
                expected);
  }
}

}  // namespace
}  // namespace zentrel
