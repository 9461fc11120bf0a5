// Every version of the generator's block step against the scalar one and the standard engine:
// the same outputs, word for word, whatever the processor runs.

#include "generator/mt19937_blocks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "generator/mt19937.h"

namespace zentrel {

// Test names and failures show the version by name.
void PrintTo(GeneratorVariant variant, std::ostream* out) {
  *out << variant_name(variant);
}

namespace {

using Block = std::array<uint32_t, Mt19937::kWords>;

class EachVariant : public ::testing::TestWithParam<GeneratorVariant> {
 protected:
  void SetUp() override {
    if (!processor_supports(GetParam()))
      GTEST_SKIP() << "this processor cannot run " << variant_name(GetParam());
  }
  Mt19937 generator_with_seed(uint32_t seed) const {
    Mt19937 generator(GetParam());
    generator.set_seed(seed);
    return generator;
  }
};

TEST_P(EachVariant, GivesThePublishedOutputs) {
  Mt19937 generator = generator_with_seed(5489);
  EXPECT_EQ(generator.next(), 3499211612u);
  EXPECT_EQ(generator.next(), 581869302u);
  for (int i = 3; i < 10'000; ++i) generator.next();
  EXPECT_EQ(generator.next(), 4123659995u);  // the 10,000th
  Mt19937 from_zero = generator_with_seed(0);
  EXPECT_EQ(from_zero.next(), 2357136044u);
}

// Arbitrary states, and states whose words are all alike, so that every lane and every tail of
// the step meets words with the top and the lowest bit both set and clear.
std::vector<Block> test_states() {
  std::vector<Block> states;
  std::mt19937_64 words(20240611);
  for (int i = 0; i < 200; ++i) {
    Block state;
    for (uint32_t& word : state) word = static_cast<uint32_t>(words());
    states.push_back(state);
  }
  for (uint32_t pattern : {0u, 0xFFFFFFFFu, 0x80000001u, 0x7FFFFFFEu, 0xAAAAAAAAu, 0x55555555u}) {
    Block state;
    state.fill(pattern);
    states.push_back(state);
  }
  return states;
}

TEST_P(EachVariant, BlockStepMatchesTheScalarStepOnAnyState) {
  const GeneratorKernels& kernels = generator_kernels(GetParam());
  for (const Block& start : test_states()) {
    Block expected_state = start;
    Block expected_outputs{};
    blocks::scalar_block_step(expected_state.data(), expected_outputs.data());
    Block state = start;
    // One spare word either side: the step must write exactly the 624 outputs.
    std::array<uint32_t, Mt19937::kWords + 2> outputs;
    outputs.fill(0xDEADBEEFu);
    kernels.block_step(state.data(), outputs.data() + 1);
    ASSERT_EQ(state, expected_state);
    ASSERT_EQ(outputs.front(), 0xDEADBEEFu);
    ASSERT_EQ(outputs.back(), 0xDEADBEEFu);
    for (int k = 0; k < Mt19937::kWords; ++k) ASSERT_EQ(outputs[k + 1], expected_outputs[k]) << k;
  }
}

TEST_P(EachVariant, MillionsOfOutputsMatchTheStandardEngine) {
  std::mt19937 seeds(97);
  for (int round = 0; round < 6; ++round) {
    const auto seed = static_cast<uint32_t>(seeds());
    Mt19937 generator = generator_with_seed(seed);
    std::mt19937 reference(seed);
    for (int i = 0; i < 500'000; ++i) ASSERT_EQ(generator.next(), reference()) << seed << " " << i;
  }
}

TEST_P(EachVariant, FollowsTheSeedAndMarkerRules) {
  Mt19937 generator(GetParam());
  EXPECT_EQ(generator.next(), 2357136044u);  // before any seed: seed 0
  EXPECT_EQ(generator.seed(), 0xFFFFFFFFu);
  EXPECT_EQ(generator.seed_marker(), 0xFFFFFFFFu);

  generator.set_seed(777);
  std::vector<uint32_t> first;
  for (int i = 0; i < 700; ++i) first.push_back(generator.next());
  generator.set_seed(777);  // the same seed again repeats
  for (int i = 0; i < 700; ++i) ASSERT_EQ(generator.next(), first[i]) << i;

  generator.set_seed(~777u);  // its complement continues
  std::mt19937 reference(777);
  reference.discard(700);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(generator.next(), reference()) << i;
}

TEST_P(EachVariant, ReseedingMidBlockStartsTheNewSequenceAtTheNextDraw) {
  for (int taken : {1, 227, 300, 623}) {
    Mt19937 generator = generator_with_seed(11);
    for (int i = 0; i < taken; ++i) generator.next();
    generator.set_seed(12);
    std::mt19937 reference(12);
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(generator.next(), reference()) << taken << " " << i;
    EXPECT_EQ(generator.draws(), static_cast<uint64_t>(taken) + 1500);
  }
}

TEST_P(EachVariant, CursorReadsTheSameOutputsFromReadyBlocks) {
  Mt19937 generator = generator_with_seed(4242);
  std::mt19937 reference(4242);
  int read = 0;
  {
    Mt19937::Cursor cursor(generator);
    cursor.next();  // the first block
    reference();
    while (read < 5000) {
      if (cursor.ready() == 0) {
        ASSERT_EQ(cursor.next(), reference());
        ++read;
        continue;
      }
      const int count = std::min(cursor.ready(), 100);
      for (int k = 0; k < count; ++k) ASSERT_EQ(cursor.ready_outputs()[k], reference());
      cursor.skip(count);
      read += count;
    }
  }
  generator.set_seed(99);  // a reseed after the cursor's reads
  std::mt19937 fresh(99);
  EXPECT_EQ(generator.next(), fresh());
}

TEST_P(EachVariant, BelowMaskMatchesTheScalarComparison) {
  const GeneratorKernels& kernels = generator_kernels(GetParam());
  std::mt19937 words(5);
  std::array<uint32_t, 64> outputs;
  for (uint32_t& word : outputs) word = words();
  outputs[3] = 0;
  outputs[17] = 0xFFFFFFFFu;
  outputs[40] = 0x80000000u;
  outputs[41] = 0x7FFFFFFFu;
  for (int count = 0; count <= 64; ++count) {
    for (uint32_t threshold :
         {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, outputs[5], outputs[63], 0xFFFFFFFFu}) {
      ASSERT_EQ(kernels.below_mask(outputs.data(), count, threshold),
                blocks::scalar_below_mask(outputs.data(), count, threshold))
          << count << " " << threshold;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Mt19937Blocks, EachVariant, ::testing::ValuesIn(kGeneratorVariants),
                         [](const ::testing::TestParamInfo<GeneratorVariant>& info) {
                           return std::string(variant_name(info.param));
                         });

TEST(GeneratorVariantChoice, NamesReadBackAndUnknownNamesAreRefused) {
  for (const GeneratorVariant variant : kGeneratorVariants)
    EXPECT_EQ(variant_from_name(variant_name(variant)), variant);
  EXPECT_EQ(variant_from_name("avx"), std::nullopt);
  EXPECT_EQ(variant_from_name("AVX2"), std::nullopt);
  EXPECT_EQ(variant_from_name(""), std::nullopt);
}

TEST(GeneratorVariantChoice, TheBaselineRunsEverywhereAndTheBestIsSupported) {
  EXPECT_TRUE(processor_supports(GeneratorVariant::Scalar));
  EXPECT_TRUE(processor_supports(GeneratorVariant::Sse2));
  const GeneratorVariant best = best_supported_variant();
  EXPECT_TRUE(processor_supports(best));
  EXPECT_NE(best, GeneratorVariant::Scalar);
  if (processor_supports(GeneratorVariant::Avx512)) {
    EXPECT_EQ(best, GeneratorVariant::Avx512);
  }
}

// The test suite runs again under each version by setting the variable: this is what makes sure
// those runs use the version they name, and a generator made without a choice follows it.
TEST(GeneratorVariantChoice, TheProcessRunsTheVersionTheEnvironmentNames) {
  const char* wanted = std::getenv(kGeneratorVariantVariable);
  const Mt19937 generator;
  EXPECT_EQ(generator.variant(), active_variant());
  if (wanted == nullptr || *wanted == '\0') {
    EXPECT_EQ(active_variant(), best_supported_variant());
    EXPECT_EQ(variant_choice_problem(), "");
    return;
  }
  EXPECT_EQ(variant_choice_problem(), "");
  EXPECT_EQ(variant_name(active_variant()), wanted);
}

}  // namespace
}  // namespace zentrel
