#include "scenario/harvest_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace zentrel {
namespace {

struct ChoiceCase {
  const char* name;
  int32_t n;
  int32_t k;
};

const ChoiceCase kChoiceCases[] = {
    {"OneOfTwo", 2, 1},
    {"ThreeOfTen", 10, 3},
    {"NineOfTen", 10, 9},
    {"FiveOfFifty", 50, 5},
};

class Choice : public ::testing::TestWithParam<ChoiceCase> {};

// Every index is chosen with frequency k / n: a binomial share within five standard errors. And
// every pair with frequency k (k - 1) / (n (n - 1)), which a draw that favoured orders or
// neighbours would miss; checked on the pair (0, n - 1).
TEST_P(Choice, TakesEveryIndexEquallyOften) {
  const ChoiceCase& c = GetParam();
  constexpr int kRounds = 50000;
  ScenarioStream stream(123);
  std::vector<int> counts(c.n, 0);
  int both_ends = 0;
  for (int round = 0; round < kRounds; ++round) {
    const std::vector<int32_t> chosen = choose_without_replacement(c.n, c.k, stream);
    ASSERT_EQ(chosen.size(), static_cast<std::size_t>(c.k));
    ASSERT_EQ(std::set<int32_t>(chosen.begin(), chosen.end()).size(), chosen.size());
    bool first = false, last = false;
    for (const int32_t i : chosen) {
      ASSERT_GE(i, 0);
      ASSERT_LT(i, c.n);
      ++counts[i];
      first |= i == 0;
      last |= i == c.n - 1;
    }
    both_ends += first && last ? 1 : 0;
  }
  const double p = double(c.k) / c.n;
  for (const int count : counts)
    EXPECT_NEAR(count / double(kRounds), p, 5 * std::sqrt(p * (1 - p) / kRounds));
  const double pair = p * (c.k - 1) / (c.n - 1);
  EXPECT_NEAR(both_ends / double(kRounds), pair,
              5 * std::sqrt(pair * (1 - pair) / kRounds) + 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, Choice, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return info.param.name; });

TEST(Choice, TakingAllOrMoreReturnsEveryIndexWithoutDrawing) {
  ScenarioStream stream(1);
  EXPECT_EQ(choose_without_replacement(4, 4, stream), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(choose_without_replacement(3, 10, stream), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_TRUE(choose_without_replacement(5, 0, stream).empty());
  EXPECT_TRUE(choose_without_replacement(0, 2, stream).empty());
  EXPECT_EQ(stream.draws(), 0u);
}

TEST(Choice, ALargePopulationCostsOneNumberPerAnimalTaken) {
  ScenarioStream stream(9);
  const std::vector<int32_t> chosen = choose_without_replacement(2000000000, 3, stream);
  EXPECT_EQ(chosen.size(), 3u);
  EXPECT_EQ(stream.draws(), 3u);  // a rejection has probability below 2^-32 per number
}

}  // namespace
}  // namespace zentrel
