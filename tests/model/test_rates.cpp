#include "model/rates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace zentrel {
namespace {

constexpr uint64_t kTwo32 = uint64_t{1} << 32;

struct ThresholdCase {
  const char* name;
  double rate;
  uint64_t birth;     // draws k * 2^-32 below the rate: k < birth
  uint64_t survival;  // draws k * 2^-32 up to the rate: k < survival
};

// By hand: a rate of exactly k * 2^-32 admits k draws below it and k + 1 up to it.
const ThresholdCase kCases[] = {
    {"Negative", -0.1, 0, 0},
    {"Zero", 0.0, 0, 1},
    {"Subnormal", 4.9e-324, 1, 1},
    {"HalfAStep", 0x1p-33, 1, 1},
    {"OneStep", 0x1p-32, 1, 2},
    {"OneAndAHalfSteps", 0x1.8p-32, 2, 2},
    {"Half", 0.5, kTwo32 / 2, kTwo32 / 2 + 1},
    {"JustBelowOne", 1.0 - 0x1p-53, kTwo32, kTwo32},
    {"One", 1.0, kTwo32, kTwo32},
    {"Huge", 1e300, kTwo32, kTwo32},
};

class Threshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(Threshold, CountsTheDrawsThatPass) {
  const ThresholdCase& c = GetParam();
  EXPECT_EQ(birth_threshold(c.rate), c.birth);
  EXPECT_EQ(survival_threshold(c.rate), c.survival);
}

INSTANTIATE_TEST_SUITE_P(Cases, Threshold, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The definitions themselves, draw by draw, at random rates and at the draws next to the rate:
// k passes for birth when k * 2^-32 < rate and for survival when k * 2^-32 <= rate.
TEST(Threshold, AgreesWithTheDefinitionNextToTheRate) {
  std::mt19937_64 engine(5);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  for (int trial = 0; trial < 100000; ++trial) {
    const double rate = trial % 2 == 0 ? uniform(engine) : std::ldexp(engine() >> 32, -32);
    const uint64_t birth = birth_threshold(rate), survival = survival_threshold(rate);
    ASSERT_LT(std::ldexp(static_cast<double>(birth - 1), -32), rate) << rate;
    ASSERT_GE(std::ldexp(static_cast<double>(birth), -32), rate) << rate;
    ASSERT_LE(std::ldexp(static_cast<double>(survival - 1), -32), rate) << rate;
    ASSERT_GT(std::ldexp(static_cast<double>(survival), -32), rate) << rate;
  }
}

}  // namespace
}  // namespace zentrel
