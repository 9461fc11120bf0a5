// Breeding ages of each sex: an agent is mature once the year's ageing brings it to its sex's
// age, and SURVIVAL with breeding ages of their own draws exactly as the model's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/agent_word.h"
#include "model/yearly_cycle.h"

namespace zentrel {
namespace {

struct AgeingCase {
  const char* name;
  char sex;
  int32_t age;  // before the year
  int32_t females;
  int32_t males;
  int8_t status;  // after
};

const AgeingCase kAgeingCases[] = {
    {"FemaleReachesHerAge", 'f', 4, 5, 9, 1},     {"FemaleOneShort", 'f', 3, 5, 2, 0},
    {"MaleReachesHisAge", 'm', 1, 9, 2, 1},       {"MaleOneShort", 'm', 0, 0, 2, 0},
    {"AgeZeroIsTheFirstAgeing", 'f', 0, 0, 9, 1}, {"AgeOneLikewise", 'm', 0, 9, 1, 1},
    {"OlderStaysMature", 'f', 20, 3, 3, 1},
};

class Ageing : public ::testing::TestWithParam<AgeingCase> {};

TEST_P(Ageing, MaturesAtTheSexsBreedingAge) {
  const AgeingCase& c = GetParam();
  const AGENT before{c.sex, 0, c.age};
  AGENT after{};
  store_agent(&after, BreedingAges{c.females, c.males}(load_agent(&before), c.age));
  EXPECT_EQ(after.SEX, c.sex);
  EXPECT_EQ(after.AGE, c.age + 1);
  EXPECT_EQ(after.STATUS, c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, Ageing, ::testing::ValuesIn(kAgeingCases),
                         [](const auto& info) { return info.param.name; });

// At MIN_REP_AGE for both sexes the ageing is the model's, word for word.
TEST(Ageing, AtTheModelsAgeIsTheModelsAgeing) {
  const BreedingAges model{MIN_REP_AGE, MIN_REP_AGE};
  for (const char sex : {'f', 'm'})
    for (int8_t status : {0, 1})
      for (int32_t age = 0; age <= 20; ++age) {
        const AGENT agent{sex, status, age};
        EXPECT_EQ(model(load_agent(&agent), age), aged_agent(load_agent(&agent), age))
            << sex << age;
      }
}

// Agents of every age below MAX_AGE and both sexes, from a fixed seed.
std::unique_ptr<SimulationState> mixed_state(int32_t females, int32_t males) {
  auto state = std::make_unique<SimulationState>();
  state->SURV_PROB = 0.7;
  state->ALPHAS = 0.0;
  state->BETAS = 1.0;
  state->MAX_AGE = 12;
  state->female_breeding_age = females;
  state->male_breeding_age = males;
  for (int32_t k = 0; k < 5000; ++k)
    state->POPULATION.append(AGENT{k % 3 == 0 ? 'm' : 'f', 0, k % 15});
  state->generator.set_seed(777u);
  return state;
}

// With its own breeding ages SURVIVAL takes the same outputs and keeps the same agents, aged
// alike, as the model's own (its vector pass); only STATUS follows the sex's age.
TEST(BreedingAgeSurvival, DrawsAsTheModelAndMaturesBySex) {
  auto model = mixed_state(MIN_REP_AGE, MIN_REP_AGE);
  auto own = mixed_state(6, 2);
  SURVIVAL(*model, model->generator);
  SURVIVAL(*own, own->generator);
  EXPECT_EQ(own->generator.draws(), model->generator.draws());
  ASSERT_EQ(own->POPULATION.size(), model->POPULATION.size());
  ASSERT_GT(own->POPULATION.size(), 0);
  for (int32_t i = 0; i < own->POPULATION.size(); ++i) {
    const AGENT& a = own->POPULATION[i];
    EXPECT_EQ(a.SEX, model->POPULATION[i].SEX);
    EXPECT_EQ(a.AGE, model->POPULATION[i].AGE);
    EXPECT_EQ(a.STATUS, a.AGE >= (a.SEX == 'f' ? 6 : 2) ? 1 : 0) << i;
  }
  // A mature male is one of age 2 or more.
  EXPECT_EQ(own->MALES_AVAILABLE, "yes");
}

// Males short of their breeding age leave no mature male for the next REPRODUCTION to read, until
// one reaches it.
TEST(BreedingAgeSurvival, MalesNotYetMatureLeaveNoMalesAvailable) {
  auto state = std::make_unique<SimulationState>();
  state->SURV_PROB = 1.0;
  state->ALPHAS = 0.0;
  state->BETAS = 1.0;
  state->MAX_AGE = 12;
  state->male_breeding_age = 8;
  state->POPULATION.append(AGENT{'m', 0, 5});
  state->POPULATION.append(AGENT{'f', 0, 5});
  SURVIVAL(*state, state->generator);
  EXPECT_EQ(state->MALES_AVAILABLE, "no");
  EXPECT_EQ(state->POPULATION[1].STATUS, 1);
  SURVIVAL(*state, state->generator);
  SURVIVAL(*state, state->generator);
  EXPECT_EQ(state->POPULATION[0].AGE, 8);
  EXPECT_EQ(state->MALES_AVAILABLE, "yes");
}

}  // namespace
}  // namespace zentrel
