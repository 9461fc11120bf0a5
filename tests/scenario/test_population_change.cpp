/*
 * Tests the changes made to a population between years: harvest of mature animals, supplements,
 * and the search for a mature male. Each test writes its agents as short strings, turns them into
 * a population with fill, applies one change and reads the result back with agents, so that
 * contents and order compare as plain vectors. Random choices come from seeded streams, which
 * keeps each run repeatable and lets draws be counted.
 */
#include "scenario/population_change.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/errors.h"

namespace zentrel {
namespace {

// Agents written as "f5" (a female of AGE 5), mature from AGE 3 as after a SURVIVAL.
void fill(Population& population, const std::vector<std::string>& agents) {
  // Clearing first lets one population be refilled, as the rounds of the frequency test do.
  population.clear();
  for (const std::string& agent : agents) {
    const int32_t age = std::stoi(agent.substr(1));
    // STATUS follows from the age alone: "f2" gets 0 and "f3" gets 1.
    population.append(AGENT{agent[0], static_cast<int8_t>(age >= 3 ? 1 : 0), age});
  }
}

// The inverse of fill, except that STATUS is left out; a test that cares about it must read the
// population itself.
std::vector<std::string> agents(const Population& population) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < population.size(); ++i)
    out.push_back(population[i].SEX + std::to_string(population[i].AGE));
  return out;
}

// The shortfall is what was asked for but not there: five females asked of f3 and f7 leave 3
// missing and no mature female.
struct HarvestCase {
  const char* name;
  std::vector<std::string> before;
  char sex;
  int32_t count;
  int32_t shortfall;
  int32_t mature_left;  // of that sex
};

const HarvestCase kHarvestCases[] = {
    {"NoneAsked", {"f3", "m4", "f1"}, 'f', 0, 0, 1},
    {"OneOfTwoFemales", {"f3", "m4", "f1", "f7"}, 'f', 1, 0, 1},
    {"AllMatureFemalesExactly", {"f3", "m4", "f1", "f7"}, 'f', 2, 0, 0},
    {"MoreFemalesThanThere", {"f3", "m4", "f1", "f7"}, 'f', 5, 3, 0},
    {"ImmatureAreNeverTaken", {"f2", "f0", "m2"}, 'f', 1, 1, 0},
    {"MalesOnly", {"f3", "m4", "m5", "m9", "m1"}, 'm', 2, 0, 1},
    {"EmptyPopulation", {}, 'm', 4, 4, 0},
};

class Harvest : public ::testing::TestWithParam<HarvestCase> {};

// Exactly min(count, mature) mature agents of the sex go; nothing else changes, in order.
TEST_P(Harvest, TakesOnlyMatureAgentsOfTheSex) {
  const HarvestCase& c = GetParam();
  Population population(1000);
  fill(population, c.before);
  ScenarioStream stream(7);
  EXPECT_EQ(harvest(population, c.sex, c.count, stream), c.shortfall);
  // Which mature agents go is random, so only their number is compared; all the others must
  // survive in their old order.
  std::vector<std::string> others;
  for (const std::string& agent : c.before)
    if (!(agent[0] == c.sex && std::stoi(agent.substr(1)) >= 3)) others.push_back(agent);
  std::vector<std::string> kept_others;
  int32_t mature_left = 0;
  for (const std::string& agent : agents(population)) {
    if (agent[0] == c.sex && std::stoi(agent.substr(1)) >= 3)
      ++mature_left;
    else
      kept_others.push_back(agent);
  }
  EXPECT_EQ(kept_others, others);
  EXPECT_EQ(mature_left, c.mature_left);
}

INSTANTIATE_TEST_SUITE_P(Cases, Harvest, ::testing::ValuesIn(kHarvestCases),
                         [](const auto& info) { return info.param.name; });

// Taking all there are draws nothing; taking fewer draws one number per animal (the choice's
// Fisher-Yates steps, each one output but for a rejection of 2^-64 order).
TEST(Harvest, DrawsOnlyWhenItChooses) {
  Population population(1000);
  fill(population, {"f3", "f4", "f5", "f6", "m3"});
  ScenarioStream stream(11);
  harvest(population, 'm', 1, stream);
  EXPECT_EQ(stream.draws(), 0u);
  harvest(population, 'f', 2, stream);
  // The counter runs on from the male harvest, which left it at 0, so these 2 belong to the
  // females.
  EXPECT_EQ(stream.draws(), 2u);
}

// Each of four mature females is taken with probability 1/4 when one is: any fault in the
// mapping from chosen places to agents would favour some.
TEST(Harvest, TakesEachMatureAgentEquallyOften) {
  constexpr int kRounds = 40000;
  Population population(1000);
  ScenarioStream stream(5);
  std::map<std::string, int> taken;
  for (int round = 0; round < kRounds; ++round) {
    // The male and the young female sit between the candidates, so a place among the mature
    // females differs from an index: f5 is the third candidate but has index 4.
    fill(population, {"f3", "m4", "f4", "f1", "f5", "f6"});
    harvest(population, 'f', 1, stream);
    // Each agent's string occurs once, so a count of 0 identifies the one taken; looking up an
    // absent key yields 0.
    std::map<std::string, int> left;
    for (const std::string& agent : agents(population)) ++left[agent];
    for (const char* agent : {"f3", "f4", "f5", "f6"})
      if (left[agent] == 0) ++taken[agent];
  }
  for (const char* agent : {"f3", "f4", "f5", "f6"})
    EXPECT_NEAR(taken[agent] / double(kRounds), 0.25, 5 * std::sqrt(0.25 * 0.75 / kRounds))
        << agent;
}

struct SupplementCase {
  const char* name;
  char sex;
  int32_t count;
  int32_t age;
  int8_t status;
};

const SupplementCase kSupplementCases[] = {
    {"YoungFemales", 'f', 3, 0, 0},       {"TwoYearOldMales", 'm', 2, 2, 0},
    {"MatureMalesAtThree", 'm', 4, 3, 1}, {"OldFemales", 'f', 1, 12, 1},
    {"NoneAdded", 'f', 0, 5, 1},
};

class Supplement : public ::testing::TestWithParam<SupplementCase> {};

TEST_P(Supplement, AddsAnimalsOfTheAgeAndSexBehindTheOthers) {
  const SupplementCase& c = GetParam();
  Population population(1000);
  fill(population, {"f4", "m1"});
  supplement(population, c.sex, c.count, c.age);
  // Fatal on a mismatch, since the lines below index the first two agents.
  ASSERT_EQ(population.size(), 2 + c.count);
  EXPECT_EQ(agents(population)[0], "f4");
  EXPECT_EQ(agents(population)[1], "m1");
  for (int32_t i = 2; i < population.size(); ++i) {
    EXPECT_EQ(population[i].SEX, c.sex);
    EXPECT_EQ(population[i].AGE, c.age);
    EXPECT_EQ(population[i].STATUS, c.status);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Supplement, ::testing::ValuesIn(kSupplementCases),
                         [](const auto& info) { return info.param.name; });

TEST(Supplement, PastTheBudgetThrows) {
  Population population(3);
  // Two of the three places are filled, so two more animals would make 4.
  fill(population, {"f4", "m1"});
  EXPECT_THROW(supplement(population, 'm', 2, 3), OutOfMemoryError);
}

TEST(MatureMale, IsOnlyAMaleOfStatusOne) {
  Population population(1000);
  // Neither a mature female nor an immature male is enough: sex and status must hold for the same
  // agent.
  fill(population, {"f4", "m2", "f9"});
  EXPECT_FALSE(has_mature_male(population));
  fill(population, {"f4", "m2", "m3"});
  EXPECT_TRUE(has_mature_male(population));
  fill(population, {});
  EXPECT_FALSE(has_mature_male(population));
}

}  // namespace
}  // namespace zentrel
