// The carrying capacity's cull: a population above K keeps exactly K of its animals, every one
// equally likely to go whatever its age or sex, the others in their order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenario/population_change.h"

namespace zentrel {
namespace {

// Agents written as "f5" (a female of AGE 5), mature from AGE 3 as after a SURVIVAL.
void fill(Population& population, const std::vector<std::string>& agents) {
  population.clear();
  for (const std::string& agent : agents) {
    const int32_t age = std::stoi(agent.substr(1));
    population.append(AGENT{agent[0], static_cast<int8_t>(age >= 3 ? 1 : 0), age});
  }
}

std::vector<std::string> agents(const Population& population) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < population.size(); ++i)
    out.push_back(population[i].SEX + std::to_string(population[i].AGE));
  return out;
}

struct CullCase {
  const char* name;
  std::vector<std::string> before;
  int32_t ceiling;
  int32_t removed;
};

const CullCase kCullCases[] = {
    {"Empty", {}, 1, 0},
    {"BelowTheCeiling", {"f3", "m0"}, 5, 0},
    {"AtTheCeiling", {"f3", "m0", "f1"}, 3, 0},
    {"OneAbove", {"f3", "m0", "f1", "m7"}, 3, 1},
    {"DownToOne", {"f3", "m0", "f1", "m7", "f2", "m9"}, 1, 5},
    {"YoungAndOldAlike", {"f0", "f0", "m0", "f12", "m11", "m1", "f2"}, 4, 3},
};

class Cull : public ::testing::TestWithParam<CullCase> {};

// min(n, K) agents stay, a subsequence of those before; draws only when some must go.
TEST_P(Cull, LeavesAtMostTheCeilingInOrder) {
  const CullCase& c = GetParam();
  Population population(1000);
  fill(population, c.before);
  ScenarioStream stream(3);
  EXPECT_EQ(cull_to(population, c.ceiling, stream), c.removed);
  const std::vector<std::string> after = agents(population);
  EXPECT_EQ(after.size(), c.before.size() - static_cast<std::size_t>(c.removed));
  // Each one left is found, in order, among those before.
  auto next = c.before.begin();
  for (const std::string& agent : after) {
    next = std::find(next, c.before.end(), agent);
    ASSERT_NE(next, c.before.end()) << agent << " is not in order";
    ++next;
  }
  if (c.removed == 0) {
    EXPECT_EQ(stream.draws(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Cull, ::testing::ValuesIn(kCullCases),
                         [](const auto& info) { return info.param.name; });

// Culling six animals to two removes each with probability 2/3, immature or mature, female or
// male: any fault in the mapping from chosen places to agents would favour some.
TEST(Cull, RemovesEveryAnimalEquallyOften) {
  constexpr int kRounds = 30000;
  const std::vector<std::string> before = {"f0", "m1", "f3", "m4", "f9", "m10"};
  Population population(1000);
  ScenarioStream stream(17);
  std::vector<int> removed(before.size(), 0);
  for (int round = 0; round < kRounds; ++round) {
    fill(population, before);
    ASSERT_EQ(cull_to(population, 2, stream), 4);
    const std::vector<std::string> left = agents(population);
    for (std::size_t k = 0; k < before.size(); ++k)
      if (std::find(left.begin(), left.end(), before[k]) == left.end()) ++removed[k];
  }
  const double p = 4.0 / 6.0;
  for (std::size_t k = 0; k < before.size(); ++k)
    EXPECT_NEAR(removed[k] / double(kRounds), p, 5 * std::sqrt(p * (1 - p) / kRounds)) << before[k];
}

}  // namespace
}  // namespace zentrel
