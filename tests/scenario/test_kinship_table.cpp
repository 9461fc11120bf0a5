// The kinship table against pedigrees worked by hand: the young of full siblings have F = 1/4,
// of half siblings 1/8, of a parent and its young 1/4, of first cousins 1/16; founders are
// unrelated and not inbred; the table keeps its values when animals leave.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "scenario/kinship_table.h"

namespace zentrel {
namespace {

// A pedigree: `founders` founders at places 0.., then each birth (mother, father) in turn at
// the next place; the F of the young of the last two animals.
struct PedigreeCase {
  const char* name;
  int32_t founders;
  std::vector<std::pair<int32_t, int32_t>> births;
  double f;  // of a young of the last pair
};

class KinshipCases : public ::testing::TestWithParam<PedigreeCase> {};

TEST_P(KinshipCases, InbreedingOfTheLastYoungIsTheParentsKinship) {
  const PedigreeCase& c = GetParam();
  KinshipTable table;
  table.add_founders(c.founders);
  for (int32_t x = 0; x < c.founders; ++x)
    for (int32_t y = 0; y < c.founders; ++y) EXPECT_EQ(table(x, y), x == y ? 0.5 : 0.0);
  double f = -1.0;
  for (const auto& [mother, father] : c.births) f = table.add_birth(mother, father);
  EXPECT_EQ(f, c.f) << c.name;
  const int32_t young = table.size() - 1;
  EXPECT_EQ(table(young, young), 0.5 * (1.0 + c.f));
  for (int32_t x = 0; x < table.size(); ++x) EXPECT_EQ(table(x, young), table(young, x));
}

INSTANTIATE_TEST_SUITE_P(
    Pedigrees, KinshipCases,
    ::testing::Values(
        PedigreeCase{"unrelated", 2, {{0, 1}}, 0.0},
        // 2 and 3 full siblings of 0 and 1.
        PedigreeCase{"full_siblings", 2, {{0, 1}, {0, 1}, {2, 3}}, 0.25},
        // 3 and 4 share their father 1.
        PedigreeCase{"half_siblings", 3, {{0, 1}, {2, 1}, {3, 4}}, 0.125},
        // 2, young of 0 and 1, with its father.
        PedigreeCase{"parent_and_young", 2, {{0, 1}, {2, 1}}, 0.25},
        // 4 and 5 full siblings; 6 of 4 and founder 2, 7 of founder 3 and 5; 8 of 6 and 7.
        PedigreeCase{"first_cousins", 4, {{0, 1}, {0, 1}, {4, 2}, {3, 5}, {6, 7}}, 0.0625},
        // The young of full siblings with each other again: F = 3/8 for the next.
        PedigreeCase{"two_generations_of_full_siblings",
                     2,
                     {{0, 1}, {0, 1}, {2, 3}, {2, 3}, {4, 5}},
                     0.375}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KinshipTable, KeepsTheValuesOfTheAnimalsThatStay) {
  KinshipTable table;
  table.add_founders(3);
  table.add_birth(0, 1);  // 3
  table.add_birth(0, 1);  // 4
  table.add_birth(2, 3);  // 5: k(5, 4) = (k(2, 4) + k(3, 4)) / 2 = 1/8
  const std::vector<int32_t> kept = {1, 3, 4, 5};
  table.keep(kept);
  ASSERT_EQ(table.size(), 4);
  EXPECT_EQ(table(0, 1), 0.25);   // father 1 and young 3
  EXPECT_EQ(table(1, 2), 0.25);   // full siblings 3 and 4
  EXPECT_EQ(table(2, 3), 0.125);  // 4 and its sibling's young 5
  EXPECT_EQ(table(0, 3), 0.125);  // grandfather 1 and 5
  EXPECT_EQ(table(3, 3), 0.5);
  // A birth after the compaction reads the new places: full siblings 3 and 4 again.
  EXPECT_EQ(table.add_birth(1, 2), 0.25);
}

// The rule itself on a plain matrix by place, compacted by copying: what the table must agree with
// through any births, founders and departures, whatever slots it reuses.
struct PlainKinship {
  std::vector<std::vector<double>> k;
  void founder() {
    for (auto& row : k) row.push_back(0.0);
    k.emplace_back(k.size() + 1, 0.0);
    k.back().back() = 0.5;
  }
  // `father` -1: unknown, unrelated to everyone.
  void birth(int32_t mother, int32_t father) {
    const std::size_t n = k.size();
    std::vector<double> own(n + 1);
    const auto of_father = [&](std::size_t x) { return father < 0 ? 0.0 : k[father][x]; };
    for (std::size_t x = 0; x < n; ++x) own[x] = 0.5 * (k[mother][x] + of_father(x));
    own[n] = 0.5 * (1.0 + (father < 0 ? 0.0 : k[mother][father]));
    for (std::size_t x = 0; x < n; ++x) k[x].push_back(own[x]);
    k.push_back(own);
  }
  void keep(const std::vector<int32_t>& kept) {
    std::vector<std::vector<double>> next;
    for (const int32_t x : kept) {
      std::vector<double> row;
      for (const int32_t y : kept) row.push_back(k[x][y]);
      next.push_back(row);
    }
    k = next;
  }
};

TEST(KinshipTable, AgreesWithThePlainRuleThroughYearsOfBirthsAndDepartures) {
  KinshipTable table;
  PlainKinship plain;
  table.add_founders(80);
  for (int i = 0; i < 80; ++i) plain.founder();
  uint64_t state = 12345;  // a small generator of its own: the test's choices, not the model's
  const auto next = [&state](uint64_t bound) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return (state >> 33) % bound;
  };
  for (int year = 0; year < 40; ++year) {
    const int32_t n = table.size();
    // Odd years one birth at a time, even years all of them at once, as a year's litters come.
    std::vector<int32_t> mothers;
    std::vector<int32_t> fathers;
    for (int b = 0; b < n / 2 + 1; ++b) {
      mothers.push_back(static_cast<int32_t>(next(n)));
      fathers.push_back(next(10) == 0 ? -1 : static_cast<int32_t>(next(n)));
      plain.birth(mothers.back(), fathers.back());
    }
    if (year % 2 == 1) {
      for (std::size_t b = 0; b < mothers.size(); ++b) {
        const double f = table.add_birth(mothers[b], fathers[b]);
        ASSERT_EQ(table(table.size() - 1, table.size() - 1), 0.5 * (1.0 + f));
      }
    } else {
      std::vector<double> inbreeding(mothers.size());
      table.add_births(mothers, fathers, inbreeding);
      for (std::size_t b = 0; b < mothers.size(); ++b) {
        const auto young = n + static_cast<int32_t>(b);
        ASSERT_EQ(inbreeding[b], fathers[b] < 0 ? 0.0 : plain.k[mothers[b]][fathers[b]]);
        ASSERT_EQ(table(young, young), 0.5 * (1.0 + inbreeding[b]));
      }
    }
    ASSERT_EQ(static_cast<std::size_t>(table.size()), plain.k.size());
    for (int32_t x = 0; x < table.size(); ++x)
      for (int32_t y = 0; y < table.size(); ++y)
        ASSERT_EQ(table(x, y), plain.k[x][y]) << "year " << year << ", births, " << x << ", " << y;
    if (year % 7 == 3) {
      table.add_founders(2);
      plain.founder();
      plain.founder();
    }
    std::vector<int32_t> kept;
    for (int32_t x = 0; x < table.size(); ++x)
      if ((year != 20 && next(3) != 0) || table.size() - x + static_cast<int32_t>(kept.size()) <= 8)
        kept.push_back(x);  // year 20 a crash to 8: the table is built anew
    table.keep(kept);
    plain.keep(kept);
    ASSERT_EQ(static_cast<std::size_t>(table.size()), plain.k.size());
    for (int32_t x = 0; x < table.size(); ++x)
      for (int32_t y = 0; y < table.size(); ++y)
        ASSERT_EQ(table(x, y), plain.k[x][y]) << "year " << year << ", " << x << ", " << y;
  }
}

TEST(KinshipTable, MeanKinshipIncludesEachAnimalWithItself) {
  KinshipTable table;
  table.add_founders(4);
  EXPECT_DOUBLE_EQ(table.mean_kinship(), 4 * 0.5 / 16);
}

TEST(KinshipTable, MostAnimalsIsTheLargestTableThatFits) {
  EXPECT_EQ(KinshipTable::most_animals(8 * 100 * 100), 100);
  EXPECT_EQ(KinshipTable::most_animals(8 * 100 * 100 - 1), 99);
  EXPECT_EQ(KinshipTable::most_animals(7), 0);
  // Beyond 2^30 animals no 64-bit count of bytes holds the table.
  const int64_t just_below = (int64_t{1} << 30) - 1;
  EXPECT_EQ(KinshipTable::bytes_for(just_below), just_below * just_below * 8);
  EXPECT_EQ(KinshipTable::bytes_for(int64_t{1} << 30), INT64_MAX);
  EXPECT_EQ(KinshipTable::bytes_for(int64_t{4} << 30), INT64_MAX);
}

TEST(KinshipTable, RefusesToGrowBeyondTheRoom) {
  // A room of 1 MiB holds the table of at most 362 animals.
  const MemoryRoom room([] { return int64_t{1} << 20; }, 0);
  KinshipTable table(room);
  table.add_founders(300);
  EXPECT_THROW(table.add_founders(100), std::exception);
}

}  // namespace
}  // namespace zentrel
