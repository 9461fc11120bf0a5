// REPRODUCTION under a birth rule, against answers known by hand: with every female breeding,
// a single male lets ten females breed under any mating, one under monogamy and four under
// polygyny of four; litter sizes and the young's sexes come out in the shares asked for, within
// sampling error; a breeding pool of half the males holds half of them on average. The rule with
// one young and every male breeding makes exactly the model's births from the same draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "model/birth_rule.h"
#include "model/year_with_columns.h"
#include "model/yearly_cycle.h"

namespace zentrel {
namespace {

// Notes the mothers of every birth.
class MotherColumn final : public AnimalColumn {
 public:
  void add_founders(int32_t, int32_t) override {}
  void add_births(int32_t, std::span<const int32_t> born_to) override {
    mothers.assign(born_to.begin(), born_to.end());
  }
  void keep(std::span<const int32_t>) override {}
  void clear() override {}
  std::vector<int32_t> mothers;
};

uint64_t out_of_2_32(double share) {
  return static_cast<uint64_t>(std::llround(share * 4294967296.0));
}

struct Herd {
  SimulationState state;
  BirthRule rule;
  int64_t litters = 0;
  int64_t young = 0;
  AnimalColumns columns;
  MotherColumn column;

  Herd(int32_t females, int32_t males, uint32_t seed = 7u) {
    state.generator.set_seed(seed);
    rule.litters = &litters;
    rule.young = &young;
    state.birth_rule = &rule;
    columns.add(column);
    refill(females, males);
  }
  void refill(int32_t females, int32_t males) {
    state.POPULATION.clear();
    for (int32_t k = 0; k < females; ++k) state.POPULATION.append(AGENT{'f', 1, 4});
    for (int32_t k = 0; k < males; ++k) state.POPULATION.append(AGENT{'m', 1, 4});
    state.MALES_AVAILABLE = males > 0 ? "yes" : "no";
  }
  // One REPRODUCTION with every female breeding, by the model's own path or with columns.
  void reproduce(bool with_columns) {
    const auto every = [](int32_t) { return birth_threshold(1.0); };
    if (with_columns)
      REPRODUCTION(state, state.generator, every, columns);
    else
      REPRODUCTION(state, state.generator, every);
  }
};

struct MatingCase {
  const char* name;
  int32_t polygyny;
  int64_t litters;
};

class Mating : public ::testing::TestWithParam<MatingCase> {};

TEST_P(Mating, OneMaleSiresAsManyLittersAsTheSystemAllows) {
  for (const bool with_columns : {false, true}) {
    SCOPED_TRACE(with_columns);
    Herd herd(10, 1);
    herd.rule.polygyny = GetParam().polygyny;
    herd.reproduce(with_columns);
    EXPECT_EQ(herd.litters, GetParam().litters);
    EXPECT_EQ(herd.young, GetParam().litters);
    EXPECT_EQ(herd.state.POPULATION.size(), 11 + GetParam().litters);
    if (!with_columns) continue;
    // The first mothers in population order breed; the male is the one sire, limited to H.
    std::vector<int32_t> first(static_cast<std::size_t>(GetParam().litters));
    for (std::size_t k = 0; k < first.size(); ++k) first[k] = static_cast<int32_t>(k);
    EXPECT_EQ(herd.column.mothers, first);
    EXPECT_EQ(herd.columns.sires(), std::vector<int32_t>{10});
    EXPECT_EQ(herd.columns.sire_limit(), GetParam().polygyny);
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, Mating,
                         ::testing::Values(MatingCase{"any", 0, 10}, MatingCase{"monogamy", 1, 1},
                                           MatingCase{"polygyny4", 4, 4},
                                           MatingCase{"polygyny20", 20, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sizes 1, 2, 3 with probabilities 0.6, 0.3, 0.1: a mean of 1.5 and a variance of
// 0.6 + 1.2 + 0.9 - 2.25 = 0.45. Over 20000 litters the mean's standard error is 0.0047; with an
// even sex ratio the male share's over its 30000 young is 0.0029. Both within five errors.
TEST(BirthRule, LitterSizesAndSexesAreDrawnInTheirShares) {
  Herd herd(100, 1);
  herd.rule.sizes = {1, 2, 3};
  herd.rule.litter_below = {out_of_2_32(0.6), out_of_2_32(0.9), kEveryDraw};
  int64_t males = 0;
  int64_t size_one = 0;
  for (int year = 0; year < 200; ++year) {
    herd.refill(100, 1);
    herd.reproduce(year % 2 == 1);
    for (int32_t j = 101; j < herd.state.POPULATION.size(); ++j)
      males += herd.state.POPULATION[j].SEX == 'm' ? 1 : 0;
    if (year % 2 == 1)
      for (std::size_t k = 0; k < herd.column.mothers.size(); ++k) {
        const int32_t mother = herd.column.mothers[k];
        const bool alone =
            (k == 0 || herd.column.mothers[k - 1] != mother) &&
            (k + 1 == herd.column.mothers.size() || herd.column.mothers[k + 1] != mother);
        size_one += alone ? 1 : 0;
      }
  }
  ASSERT_EQ(herd.litters, 20000);
  const double mean = static_cast<double>(herd.young) / static_cast<double>(herd.litters);
  EXPECT_NEAR(mean, 1.5, 5 * std::sqrt(0.45 / 20000));
  const double young = static_cast<double>(herd.young);
  EXPECT_NEAR(static_cast<double>(males) / young, 0.5, 5 * std::sqrt(0.25 / young));
  // Of the 10000 litters with columns, 6000 of one young, give or take 5 * 49.
  EXPECT_NEAR(static_cast<double>(size_one), 6000.0, 5 * std::sqrt(10000 * 0.6 * 0.4));
}

// With one male in five born, and litters of exactly two, every mother's two young each draw
// their sex: a male share of 0.2 within five standard errors over 20000 young.
TEST(BirthRule, EachYoungOfALitterDrawsTheSexRatioAtBirth) {
  Herd herd(100, 1);
  herd.rule.sizes = {2};
  herd.rule.litter_below = {kEveryDraw};
  herd.state.female_birth_below = out_of_2_32(0.8);
  int64_t males = 0;
  for (int year = 0; year < 100; ++year) {
    herd.refill(100, 1);
    herd.reproduce(false);
    for (int32_t j = 101; j < herd.state.POPULATION.size(); ++j)
      males += herd.state.POPULATION[j].SEX == 'm' ? 1 : 0;
  }
  ASSERT_EQ(herd.young, 20000);
  EXPECT_EQ(herd.litters, 10000);
  EXPECT_NEAR(static_cast<double>(males) / 20000.0, 0.2, 5 * std::sqrt(0.16 / 20000));
}

// Each of 1000 mature males is in the pool with probability one half: a pool of 500 on average,
// with a standard deviation of 15.8 a year; over 40 years the mean within five errors (2.5).
// Under monogamy the litters are the pool's size exactly.
TEST(BirthRule, AHalfOfTheMalesBreedOnAverage) {
  Herd herd(2000, 1000);
  herd.rule.male_breeding_below = out_of_2_32(0.5);
  herd.rule.polygyny = 1;
  int64_t pool = 0;
  for (int year = 0; year < 40; ++year) {
    herd.refill(2000, 1000);
    const int64_t litters_before = herd.litters;
    herd.reproduce(true);
    const auto sires = static_cast<int64_t>(herd.columns.sires().size());
    EXPECT_EQ(herd.litters - litters_before, sires);
    for (const int32_t sire : herd.columns.sires()) ASSERT_GE(sire, 2000);
    pool += sires;
  }
  EXPECT_NEAR(static_cast<double>(pool) / 40.0, 500.0, 5 * std::sqrt(250.0 / 40.0));
}

// A pool that draws no male lets no female breed.
TEST(BirthRule, AnEmptyPoolBreedsNoFemale) {
  Herd herd(10, 3);
  herd.rule.male_breeding_below = 0;
  herd.reproduce(true);
  EXPECT_EQ(herd.litters, 0);
  EXPECT_EQ(herd.state.POPULATION.size(), 13);
  EXPECT_TRUE(herd.columns.sires().empty());
}

// One young a mother and every male breeding take the model's draws in the model's order: the
// same young from the same seed, with a birth probability of one half.
TEST(BirthRule, OneYoungAndEveryMaleMakeTheModelsBirths) {
  for (const bool with_columns : {false, true}) {
    Herd ruled(300, 20, 11u);
    Herd model(300, 20, 11u);
    model.state.birth_rule = nullptr;
    const auto half = [](int32_t) { return birth_threshold(0.5); };
    if (with_columns) {
      REPRODUCTION(ruled.state, ruled.state.generator, half, ruled.columns);
      REPRODUCTION(model.state, model.state.generator, half, model.columns);
      EXPECT_EQ(ruled.column.mothers, model.column.mothers);
    } else {
      REPRODUCTION(ruled.state, ruled.state.generator, half);
      REPRODUCTION(model.state, model.state.generator, half);
    }
    ASSERT_EQ(ruled.state.POPULATION.size(), model.state.POPULATION.size());
    EXPECT_GT(ruled.state.POPULATION.size(), 320);
    for (int32_t j = 0; j < model.state.POPULATION.size(); ++j)
      EXPECT_EQ(ruled.state.POPULATION[j].SEX, model.state.POPULATION[j].SEX) << j;
    EXPECT_EQ(ruled.state.generator.next(), model.state.generator.next());
    EXPECT_EQ(ruled.litters, model.state.POPULATION.size() - 320);
  }
}

// Mothers of ages 3 to 7 at the breeding age 3, ten of each, all breeding with probability 1 by
// RMAX: the rates by age decide instead, 0 ending breeding and the last holding for older ones.
TEST(BirthRule, RatesByAgeChooseTheMothersByTheirAge) {
  struct Case {
    std::vector<double> rates;
    int64_t litters;
  };
  for (const Case& c : {Case{{0.0, 1.0}, 40}, Case{{1.0, 0.0}, 10}, Case{{1.0, 1.0, 0.0}, 20},
                        Case{{0.0}, 0}, Case{{1.0}, 50}}) {
    Herd herd(0, 1);
    herd.state.POPULATION.clear();
    for (int32_t age = 3; age <= 7; ++age)
      for (int k = 0; k < 10; ++k) herd.state.POPULATION.append(AGENT{'f', 1, age});
    herd.state.POPULATION.append(AGENT{'m', 1, 4});
    herd.rule.rmax_by_age = c.rates;
    herd.reproduce(true);
    EXPECT_EQ(herd.litters, c.litters) << c.rates.size();
    for (const int32_t mother : herd.column.mothers) {
      const int32_t age = herd.state.POPULATION[mother].AGE;
      const auto k = std::min<std::size_t>(static_cast<std::size_t>(age - 3), c.rates.size() - 1);
      EXPECT_EQ(c.rates[k], 1.0) << age;
    }
  }
}

// With ALPHAR 1 and BETAR 1 a rate by age of 0.6 is 0.6 / (1 + N) for the size N at the start of
// the year: 0.6 / 12 = 0.05 with eleven animals. Over 40000 draws the share of mothers within
// five standard errors (0.0055); a year's factor of one half halves it.
TEST(BirthRule, RatesByAgeFollowTheDensityDependenceAndTheYearsFactor) {
  for (const double factor : {1.0, 0.5}) {
    Herd herd(10, 1);
    herd.state.ALPHAR = 1.0;
    herd.state.BETAR = 1.0;
    herd.rule.rmax_by_age = {0.6};
    herd.rule.rmax_factor = factor;
    for (int year = 0; year < 4000; ++year) {
      herd.refill(10, 1);
      herd.reproduce(false);
    }
    const double p = 0.05 * factor;
    EXPECT_NEAR(static_cast<double>(herd.litters) / 40000.0, p, 5 * std::sqrt(p * (1 - p) / 40000))
        << factor;
  }
}

TEST(BirthRule, LitterSizeFollowsTheThresholds) {
  BirthRule rule;
  rule.sizes = {2, 5, 1};
  rule.litter_below = {100, 250, kEveryDraw};
  EXPECT_EQ(litter_size(rule, 0), 2);
  EXPECT_EQ(litter_size(rule, 99), 2);
  EXPECT_EQ(litter_size(rule, 100), 5);
  EXPECT_EQ(litter_size(rule, 249), 5);
  EXPECT_EQ(litter_size(rule, 250), 1);
  EXPECT_EQ(litter_size(rule, 0xFFFFFFFFu), 1);
}

}  // namespace
}  // namespace zentrel
