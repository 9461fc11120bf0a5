#include "scenario/scenario_stream.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

namespace zentrel {
namespace {

constexpr int kDraws = 100000;

struct SplitMixCase {
  const char* name;
  uint64_t seed;
  std::array<uint64_t, 5> outputs;
};

// The first outputs of the reference splitmix64.c (Vigna). Seed 0: the state becomes the gamma
// 0x9e3779b97f4a7c15; z >> 30 = 0x278dde6e5, so z ^ (z >> 30) = 0x9e3779bb07979af0, and the two
// multiplications modulo 2^64 and the last xor-shift give 0xe220a8397b1dcdaf. Seed 1234567: the
// published test values of the generator.
const SplitMixCase kSplitMixCases[] = {
    {"Seed0",
     0,
     {0xe220a8397b1dcdafu, 0x6e789e6aa1b965f4u, 0x06c45d188009454fu, 0xf88bb8a8724c81ecu,
      0x1b39896a51a8749bu}},
    {"Seed1234567",
     1234567,
     {6457827717110365317u, 3203168211198807973u, 9817491932198370423u, 4593380528125082431u,
      16408922859458223821u}},
};

class SplitMix : public ::testing::TestWithParam<SplitMixCase> {};

TEST_P(SplitMix, GivesTheReferenceOutputs) {
  uint64_t state = GetParam().seed;
  for (const uint64_t expected : GetParam().outputs) EXPECT_EQ(splitmix64(state), expected);
}

INSTANTIATE_TEST_SUITE_P(Reference, SplitMix, ::testing::ValuesIn(kSplitMixCases),
                         [](const auto& info) { return info.param.name; });

TEST(ScenarioStream, IsMt19937_64SeededWithSplitMixsFirstOutput) {
  ScenarioStream stream(0);
  std::mt19937_64 engine(0xe220a8397b1dcdafu);
  for (int k = 0; k < 1000; ++k) ASSERT_EQ(stream.next_u64(), engine()) << k;
  EXPECT_EQ(stream.draws(), 1000u);
}

TEST(ScenarioStream, SameSeedSameNumbersOtherSeedOthers) {
  ScenarioStream a(42), b(42), c(43);
  int differ = 0;
  for (int k = 0; k < 100; ++k) {
    const double x = a.normal();
    EXPECT_EQ(x, b.normal());
    differ += x != c.normal() ? 1 : 0;
  }
  EXPECT_EQ(differ, 100);
}

TEST(ScenarioStream, UniformsLieStrictlyInsideAndAverageOneHalf) {
  ScenarioStream stream(7);
  double sum = 0.0;
  for (int k = 0; k < kDraws; ++k) {
    const double u = stream.uniform();
    ASSERT_GT(u, 0.0);
    ASSERT_LT(u, 1.0);
    sum += u;
  }
  // The mean's standard error is sqrt(1/12 / n); five of them.
  EXPECT_NEAR(sum / kDraws, 0.5, 5.0 * std::sqrt(1.0 / 12.0 / kDraws));
}

TEST(ScenarioStream, NormalsHaveMeanZeroAndVarianceOne) {
  ScenarioStream stream(11);
  double sum = 0.0, squares = 0.0;
  for (int k = 0; k < kDraws; ++k) {
    const double z = stream.normal();
    sum += z;
    squares += z * z;
  }
  const double mean = sum / kDraws;
  const double variance = (squares - kDraws * mean * mean) / (kDraws - 1);
  // Standard errors: 1/sqrt(n) for the mean, sqrt(2/n) for a normal sample's variance.
  EXPECT_NEAR(mean, 0.0, 5.0 / std::sqrt(kDraws));
  EXPECT_NEAR(variance, 1.0, 5.0 * std::sqrt(2.0 / kDraws));
}

TEST(ScenarioStream, BoundedNumbersAreEquallyLikely) {
  ScenarioStream stream(3);
  constexpr int kBound = 6;
  std::array<int, kBound> counts{};
  for (int k = 0; k < kDraws; ++k) {
    const uint64_t value = stream.below(kBound);
    ASSERT_LT(value, static_cast<uint64_t>(kBound));
    ++counts[value];
  }
  const double p = 1.0 / kBound;
  for (const int count : counts)
    EXPECT_NEAR(count / double(kDraws), p, 5.0 * std::sqrt(p * (1 - p) / kDraws));
  EXPECT_EQ(stream.below(1), 0u);
}

// With bound 2^63 + 1, 2^64 mod bound = 2^63 - 1: almost half the outputs are rejected, so a
// number takes two outputs on average (a geometric count with p = 1/2, variance 2).
TEST(ScenarioStream, BoundedNumbersRejectTheOutputsThatWouldFavourSome) {
  ScenarioStream stream(5);
  const uint64_t bound = (uint64_t{1} << 63) + 1;
  constexpr int kCalls = 10000;
  for (int k = 0; k < kCalls; ++k) ASSERT_LT(stream.below(bound), bound);
  const double per_call = static_cast<double>(stream.draws()) / kCalls;
  EXPECT_NEAR(per_call, 2.0, 5.0 * std::sqrt(2.0 / kCalls));
}

}  // namespace
}  // namespace zentrel
