/*
 * Checks the Mersenne Twister against the standard library's engine and known outputs, then its
 * rules for seeding, and last the conversion of raw 32-bit outputs into real and integer draws.
 * The generator tests depend on call order, since a new seed is only noted by set_seed and takes
 * effect at the next draw. The conversion tests replace the generator with a fixed output, so the
 * exact edges can be hit.
 */
#include "generator/mt19937.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace zentrel {
namespace {

// Hands out fixed outputs, so the draw conversions can be checked at their boundaries.
struct FixedOutput {
  uint32_t value;
  uint32_t next() { return value; }
};

TEST(Mt19937, MatchesTheReferenceSequenceForSeveralSeeds) {
  // 0xFFFFFFFF is the complement of seed 0, yet on a fresh generator it must start its own
  // sequence.
  for (uint32_t seed : {5489u, 0u, 1u, 12345u, 0xFFFFFFFFu}) {
    Mt19937 generator;
    generator.set_seed(seed);
    std::mt19937 reference(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(generator.next(), reference()) << "seed " << seed;
  }
}

TEST(Mt19937, KnownOutputsOfThePublishedAlgorithm) {
  Mt19937 generator;
  generator.set_seed(5489);
  EXPECT_EQ(generator.next(), 3499211612u);
  EXPECT_EQ(generator.next(), 581869302u);
  Mt19937 from_zero;
  from_zero.set_seed(0);
  EXPECT_EQ(from_zero.next(), 2357136044u);
}

TEST(Mt19937, DrawsBeforeAnySeedComeFromSeedZero) {
  Mt19937 generator;
  EXPECT_EQ(generator.position(), Mt19937::kReseed);
  EXPECT_EQ(generator.next(), 2357136044u);
  // After the draw the seed reads as the complement of the one used: ~0 is 0xFFFFFFFF.
  EXPECT_EQ(generator.seed(), 0xFFFFFFFFu);
  EXPECT_EQ(generator.seed_marker(), 0xFFFFFFFFu);
}

TEST(Mt19937, TheSameSeedAgainRepeatsTheSequence) {
  Mt19937 generator;
  generator.set_seed(777);
  std::vector<uint32_t> first;
  for (int i = 0; i < 700; ++i) first.push_back(generator.next());
  generator.set_seed(777);
  for (int i = 0; i < 700; ++i) ASSERT_EQ(generator.next(), first[i]);
}

TEST(Mt19937, TheComplementOfTheLastSeedContinuesTheStream) {
  Mt19937 generator;
  generator.set_seed(777);
  std::mt19937 reference(777);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(generator.next(), reference());
  // The complement of the seed in use does not count as a new seed, so the outputs go on from the
  // eleventh.
  generator.set_seed(~777u);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(generator.next(), reference());
}

TEST(Mt19937, ANewSeedTakesEffectAtTheNextDraw) {
  Mt19937 generator;
  generator.set_seed(1);
  generator.next();
  generator.set_seed(2);
  EXPECT_EQ(generator.seed(), 2u);
  EXPECT_EQ(generator.position(), Mt19937::kReseed);
  std::mt19937 reference(2);
  EXPECT_EQ(generator.next(), reference());
}

TEST(Mt19937, CountsEveryOutput) {
  Mt19937 generator;
  for (int i = 0; i < 1500; ++i) generator.next();
  EXPECT_EQ(generator.draws(), 1500u);
}

TEST(Draws, RealDrawBoundaries) {
  struct Case {
    uint32_t output;
    long double expected;
  };
  // The real draw is the output divided by 2^32, so even the largest output stays below 1.
  for (const Case c : {Case{0u, 0.0L}, Case{2147483648u, 0.5L}, Case{1u, 0x1p-32L},
                       Case{4294967295u, 1.0L - 0x1p-32L}}) {
    FixedOutput source{c.output};
    EXPECT_EQ(DRAW_REAL(source), c.expected) << c.output;
  }
}

TEST(Draws, IntegerDrawBoundariesForBoundTen) {
  struct Case {
    uint32_t output;
    int32_t expected;
  };
  // 2^32 / 10 = 429496729.6: outputs below 429496730 give 0.
  for (const Case c : {Case{0u, 0}, Case{429496729u, 0}, Case{429496730u, 1}, Case{858993459u, 1},
                       Case{858993460u, 2}, Case{4294967295u, 9}}) {
    FixedOutput source{c.output};
    EXPECT_EQ(DRAW_INTEGER(source, 10), c.expected) << c.output;
  }
}

TEST(Draws, IntegerDrawWithZeroAndNegativeBounds) {
  FixedOutput top{4294967295u};
  EXPECT_EQ(DRAW_INTEGER(top, 0), 0);
  EXPECT_EQ(DRAW_INTEGER(top, -1), 0);    // raised to 0
  EXPECT_EQ(DRAW_INTEGER(top, -10), -9);  // raised to -9: floor(-9 * k / 2^32)
  FixedOutput one{1u};
  // -9 / 2^32 is a tiny negative fraction; rounding down gives -1, where cutting off the fraction
  // would give 0.
  EXPECT_EQ(DRAW_INTEGER(one, -10), -1);
}

TEST(Draws, EachIntegerValueStartsAtItsShareOfTheOutputs) {
  // Value j comes from the outputs k with j * 2^32 / 10 <= k < (j + 1) * 2^32 / 10.
  for (int32_t value = 1; value < 10; ++value) {
    const uint64_t scaled = static_cast<uint64_t>(value) << 32;
    // Division rounded up finds the first output for the value: for 1, 2^32 / 10 leaves a
    // remainder, giving 429496730; for 5 it is exact, giving 2147483648. Starting at value 1 keeps
    // first - 1 from wrapping below zero.
    const auto first = static_cast<uint32_t>(scaled / 10 + (scaled % 10 != 0 ? 1 : 0));
    FixedOutput at{first};
    FixedOutput before{first - 1};
    EXPECT_EQ(DRAW_INTEGER(at, 10), value);
    EXPECT_EQ(DRAW_INTEGER(before, 10), value - 1);
  }
}

}  // namespace
}  // namespace zentrel
