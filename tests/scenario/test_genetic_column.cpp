// Genetics' column against what Mendel's rules and the pedigree say: a litter has one father, a
// sire with a limit sires no more litters than it, gene diversity at many neutral loci is one less
// the mean kinship of the living, the young of full siblings pass their survival draw with
// probability exp(-b / 4) and the young of unrelated parents always, and the founders' lethals
// kill the young of full siblings as often as their lethal equivalents say.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "model/animal_columns.h"
#include "scenario/gene_diversity.h"
#include "scenario/genetic_column.h"
#include "scenario/scenario_stream.h"

namespace zentrel {
namespace {

TEST(GeneticColumn, EveryLitterHasOneFatherAmongTheSires) {
  AnimalColumns columns;
  GeneticColumn column({}, columns, 7);
  column.add_founders(0, 10);
  columns.sires() = {5, 7, 9};
  // Mothers 0 (three young), 1 (one), 2 (two).
  const std::vector<int32_t> mothers = {0, 0, 0, 1, 2, 2};
  column.add_births(10, mothers);
  ASSERT_EQ(column.size(), 16);
  for (int32_t young = 10; young < 16; ++young) {
    const int64_t father = column.entry(young).father;
    EXPECT_TRUE(father == 5 || father == 7 || father == 9) << father;
    EXPECT_EQ(column.entry(young).mother, mothers[static_cast<std::size_t>(young - 10)]);
    EXPECT_EQ(column.entry(young).inbreeding, 0.0);
  }
  EXPECT_EQ(column.entry(10).father, column.entry(11).father);
  EXPECT_EQ(column.entry(11).father, column.entry(12).father);
  EXPECT_EQ(column.entry(14).father, column.entry(15).father);
}

TEST(GeneticColumn, ASireWithALimitSiresNoMoreLitters) {
  AnimalColumns columns;
  GeneticColumn column({}, columns, 11);
  column.add_founders(0, 12);
  columns.sires() = {10, 11};
  columns.set_sire_limit(3);
  // Six litters of one young, two sires of three litters each: each sires exactly three.
  column.add_births(12, std::vector<int32_t>{0, 1, 2, 3, 4, 5});
  int litters_of_10 = 0;
  for (int32_t young = 12; young < 18; ++young) litters_of_10 += column.entry(young).father == 10;
  EXPECT_EQ(litters_of_10, 3);
}

// Discrete generations of `size` animals, each young of a mother and a father drawn at random
// among the last generation, for `generations` generations.
void breed(GeneticColumn& column, AnimalColumns& columns, int32_t size, int generations,
           ScenarioStream& draws) {
  column.add_founders(0, size);
  for (int g = 0; g < generations; ++g) {
    std::vector<int32_t> mothers(static_cast<std::size_t>(size));
    for (int32_t& mother : mothers) mother = static_cast<int32_t>(draws.below(size));
    std::sort(mothers.begin(), mothers.end());
    columns.sires().resize(static_cast<std::size_t>(size));
    std::iota(columns.sires().begin(), columns.sires().end(), 0);
    column.add_births(size, mothers);
    std::vector<int32_t> young(static_cast<std::size_t>(size));
    std::iota(young.begin(), young.end(), size);
    column.keep(young);
  }
}

TEST(GeneticColumn, GeneDiversityIsOneLessTheMeanKinship) {
  for (const uint64_t seed : {1u, 2u, 3u}) {
    AnimalColumns columns;
    GeneticColumn column({.loci = 100}, columns, seed);
    ScenarioStream draws(seed + 100);
    breed(column, columns, 20, 12, draws);
    const GeneticSummary summary = genetic_summary(column);
    // Expected after 12 generations of 20: 1 - 1/40 each, about 0.74; over 100 unlinked loci the
    // diversity's standard error is about 0.01.
    EXPECT_GT(summary.kinship_mean, 0.15) << seed;
    EXPECT_NEAR(summary.gene_diversity, 1.0 - summary.kinship_mean, 0.04) << seed;
    // Heterozygosity follows 1 - F in the same way.
    EXPECT_NEAR(summary.heterozygosity, 1.0 - summary.inbreeding_mean, 0.05) << seed;
    EXPECT_GE(summary.alleles_per_locus, 1.0);
    EXPECT_LE(summary.alleles_per_locus, 40.0);
  }
}

TEST(GeneticColumn, FoundersHoldAllTheirDiversity) {
  AnimalColumns columns;
  GeneticColumn column({.loci = 3}, columns, 5);
  column.add_founders(0, 4);
  const GeneticSummary summary = genetic_summary(column);
  EXPECT_DOUBLE_EQ(summary.gene_diversity, 1.0 - 8 * (1.0 / 64));
  EXPECT_EQ(summary.heterozygosity, 1.0);
  EXPECT_EQ(summary.alleles_per_locus, 8.0);
  EXPECT_EQ(summary.inbreeding_mean, 0.0);
}

TEST(GeneticColumn, InbredYoungPassTheirSurvivalDrawWithExpOfMinusBF) {
  // b = 2: the young of full siblings (F = 1/4) pass with exp(-1/2), the others always.
  AnimalColumns columns;
  GeneticColumn column({.depression = 2.0}, columns, 3);
  constexpr int kPairs = 20000;
  int64_t inbred = 0;
  int64_t inbred_doomed = 0;
  int64_t outbred_doomed = 0;
  for (int pair = 0; pair < kPairs; ++pair) {
    // Founders 0 and 1, full siblings 2 and 3, their young 4, and a young 5 of 2 and founder 1's
    // unrelated mate 6.
    column.clear();
    column.add_founders(0, 2);
    columns.sires() = {1};
    column.add_births(2, std::vector<int32_t>{0, 0});
    columns.sires() = {3};
    column.add_births(4, std::vector<int32_t>{2});
    ASSERT_EQ(column.entry(4).inbreeding, 0.25);
    ++inbred;
    inbred_doomed += column.doomed(4);
    outbred_doomed += column.doomed(2) + column.doomed(3);
  }
  const double passed = 1.0 - static_cast<double>(inbred_doomed) / static_cast<double>(inbred);
  // Binomial standard error sqrt(p (1 - p) / n), about 0.0035: four of them.
  EXPECT_NEAR(passed, std::exp(-0.5), 4 * std::sqrt(0.24 / kPairs));
  EXPECT_EQ(outbred_doomed, 0);
}

TEST(GeneticColumn, LethalsMakeTheYoungOfFullSiblingsDieAsTheirLethalEquivalentsSay) {
  // Founders carrying 4 lethals each on average (B2 = 4 lethal equivalents, all of them lethal):
  // the young of two full siblings (F = 1/4) is homozygous for a given founder allele with
  // probability 1/16, so it survives its lethals with probability exp(-8 / 16) = exp(-B2 F / 2).
  AnimalColumns columns;
  GeneticColumn column({.lethal_loci = 4.0}, columns, 9);
  constexpr int kTrials = 20000;
  int64_t lethals = 0;
  int64_t doomed = 0;
  int64_t outbred_doomed = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    column.clear();
    column.add_founders(0, 2);
    lethals += static_cast<int64_t>(column.lethals(0).size() + column.lethals(1).size());
    columns.sires() = {1};
    column.add_births(2, std::vector<int32_t>{0, 0});
    outbred_doomed += column.doomed(2) + column.doomed(3);
    columns.sires() = {3};
    column.add_births(4, std::vector<int32_t>{2});
    doomed += column.doomed(4);
  }
  const double per_founder = static_cast<double>(lethals) / (2.0 * kTrials);
  EXPECT_NEAR(per_founder, 4.0, 4 * std::sqrt(4.0 / (2.0 * kTrials)));
  EXPECT_EQ(outbred_doomed, 0);  // unrelated parents share no lethal
  const double passed = 1.0 - static_cast<double>(doomed) / kTrials;
  EXPECT_NEAR(passed, std::exp(-0.5), 4 * std::sqrt(0.24 / kTrials));
}

TEST(GeneticColumn, AYoungCarriesHalfOfItsParentsLethals) {
  AnimalColumns columns;
  GeneticColumn column({.lethal_loci = 3.0}, columns, 13);
  int64_t parents = 0;
  int64_t young = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    column.clear();
    column.add_founders(0, 2);
    parents += static_cast<int64_t>(column.lethals(0).size() + column.lethals(1).size());
    columns.sires() = {1};
    column.add_births(2, std::vector<int32_t>{0});
    young += static_cast<int64_t>(column.lethals(2).size());
  }
  // Each of about 24000 heterozygous lethals passes with probability 1/2.
  EXPECT_NEAR(static_cast<double>(young) / static_cast<double>(parents), 0.5,
              4 * std::sqrt(0.25 / static_cast<double>(parents)));
}

}  // namespace
}  // namespace zentrel
