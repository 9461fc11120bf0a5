#include "model/yearly_cycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "tests/support/scripted_draws.h"

namespace zentrel {
namespace {

using testing::kAgeNine;
using testing::kAgeZero;
using testing::kHalf;
using testing::kHigh;
using testing::kZero;
using testing::ScriptedDraws;

// A small hand-built population with rates that are constant in N (alpha 0), so each draw's
// outcome is plain to see.
class YearlyCycle : public ::testing::Test {
 protected:
  YearlyCycle() : state_(std::make_unique<SimulationState>()) {
    state().REP_PROB = 0.5;
    state().SURV_PROB = 0.5;
    state().ALPHAR = 0;
    state().ALPHAS = 0;
    state().BETAR = 1;
    state().BETAS = 1;
    state().MAX_AGE = 10;
  }

  SimulationState& state() { return *state_; }
  void add(char sex, int32_t age, int8_t status) {
    state().POPULATION.append(AGENT{sex, status, age});
  }
  std::vector<std::string> agents() {
    std::vector<std::string> out;
    const Population& population = state().POPULATION;
    for (int32_t i = 0; i < population.size(); ++i) {
      std::string agent = std::to_string(population[i].AGE);
      agent.insert(agent.begin(), population[i].SEX);
      if (population[i].STATUS == 1) agent.push_back('M');
      out.push_back(std::move(agent));
    }
    return out;
  }

 private:
  std::unique_ptr<SimulationState> state_;
};

using Agents = std::vector<std::string>;

TEST_F(YearlyCycle, StartPopulationDrawsAgeThenSexPerAgent) {
  state().N_INI = 3;
  add('m', 5, 1);  // the previous run's agent is released
  ScriptedDraws draws{kAgeNine, kZero, kAgeZero, kHalf, 0x33333334u, kHigh};
  STARTPOPULATION(state(), draws);
  EXPECT_TRUE(draws.all_used());
  EXPECT_EQ(agents(), (Agents{"f9", "m0", "m2"}));  // all immature, whatever the age
}

TEST_F(YearlyCycle, StartPopulationBelowOneIsEmptyWithoutDraws) {
  for (int32_t n_ini : {0, -5}) {
    state().N_INI = n_ini;
    add('f', 1, 0);
    ScriptedDraws draws{};
    STARTPOPULATION(state(), draws);
    EXPECT_TRUE(state().POPULATION.empty());
  }
}

TEST_F(YearlyCycle, MatureFemalesDrawAndGiveBirthBelowTheRate) {
  state().MALES_AVAILABLE = "yes";
  add('f', 4, 1);  // draws, gives birth to a male
  add('m', 4, 1);  // no draw
  add('f', 2, 0);  // immature: no draw
  add('f', 5, 1);  // draws exactly the rate: no birth
  add('f', 6, 1);  // draws just below it: a daughter
  ScriptedDraws draws{kZero, kHalf, kHalf, kHalf - 1, kZero};
  REPRODUCTION(state(), draws);
  EXPECT_TRUE(draws.all_used());
  EXPECT_EQ(agents(), (Agents{"f4M", "m4M", "f2", "f5M", "f6M", "m0", "f0"}));
  EXPECT_EQ(state().POPULATIONSIZE, 5);  // the size before the births
}

TEST_F(YearlyCycle, NoBirthWithoutAMatureMaleOrWithFewerThanTwoAgents) {
  for (const char* males : {"no", "", "Yes"}) {
    state().POPULATION.clear();
    state().MALES_AVAILABLE = males;
    add('f', 4, 1);
    add('f', 4, 1);
    ScriptedDraws draws{};
    REPRODUCTION(state(), draws);
    EXPECT_EQ(state().POPULATION.size(), 2) << males;
  }
  state().POPULATION.clear();
  state().MALES_AVAILABLE = "yes";
  add('f', 4, 1);
  ScriptedDraws draws{};
  REPRODUCTION(state(), draws);
  EXPECT_EQ(state().POPULATION.size(), 1);
}

TEST_F(YearlyCycle, ReproductionRateUsesTheSizeAtTheStartOfTheYear) {
  // R(N) = 1 / (N + 1): with two agents 1/3. A draw just below 1/3 gives birth.
  state().REP_PROB = 1;
  state().ALPHAR = 1;
  state().MALES_AVAILABLE = "yes";
  add('f', 4, 1);
  add('m', 4, 1);
  ScriptedDraws draws{0x55555555u, kZero};
  REPRODUCTION(state(), draws);
  EXPECT_EQ(state().POPULATION.size(), 3);
}

TEST_F(YearlyCycle, RatesAreEvaluatedEvenForAnEmptyPopulation) {
  state().BETAR = -1;
  ScriptedDraws draws{};
  try {
    REPRODUCTION(state(), draws);
    FAIL() << "0^-1 raised nothing";
  } catch (const ModelError& error) {
    EXPECT_STREQ(error.what(), "Division by zero");
  }
  state().BETAR = 1;
  state().BETAS = -0.5;
  EXPECT_THROW(SURVIVAL(state(), draws), InvalidArgumentError);
}

TEST_F(YearlyCycle, SurvivalDrawsKillsAgesAndMatures) {
  add('f', 11, 1);  // past the maximum age: dies without a draw
  add('m', 10, 1);  // at the maximum age: draws exactly the rate and survives
  add('f', 1, 0);   // draws just above the rate: dies
  add('m', 2, 0);   // survives and matures at 3
  add('f', 0, 0);   // survives, 1
  ScriptedDraws draws{kHalf, kHalf + 1, kZero, kZero};
  SURVIVAL(state(), draws);
  EXPECT_TRUE(draws.all_used());
  EXPECT_EQ(agents(), (Agents{"m11M", "m3M", "f1"}));
  EXPECT_EQ(state().POPULATIONSIZE, 3);
  EXPECT_EQ(state().MALES_AVAILABLE, "yes");
}

TEST_F(YearlyCycle, OnlyImmatureMalesLeaveNoMalesAvailable) {
  state().MALES_AVAILABLE = "yes";
  add('m', 0, 0);
  add('f', 5, 1);
  add('m', 5, 1);  // the only mature male dies
  ScriptedDraws draws{kZero, kZero, kHigh};
  SURVIVAL(state(), draws);
  EXPECT_EQ(state().MALES_AVAILABLE, "no");
}

TEST_F(YearlyCycle, SurvivalRateExtremes) {
  struct Case {
    double surv_prob;
    int32_t max_age;
    uint32_t draw;
    int32_t survivors;
    std::size_t draws;
  };
  const Case cases[] = {
      {-0.1, 10, kZero, 0, 3},                          // below 0: every agent dies, yet draws
      {0.0, 10, kZero, 3, 3},                           // 0: survives only on a draw of exactly 0
      {0.0, 10, 1u, 0, 3},     {1.0, 10, kHigh, 3, 3},  // 1 or more: only the age cap kills
      {1.0, -1, kZero, 0, 0},  // a negative maximum age kills everyone without a draw
      {1.0, 0, kZero, 1, 1},   // maximum age 0: only the agent of age 0 draws
  };
  for (const Case& c : cases) {
    state().POPULATION.clear();
    state().SURV_PROB = c.surv_prob;
    state().MAX_AGE = c.max_age;
    add('f', 0, 0);
    add('m', 1, 0);
    add('f', 2, 0);
    ScriptedDraws draws{c.draw, c.draw, c.draw};
    SURVIVAL(state(), draws);
    EXPECT_EQ(state().POPULATION.size(), c.survivors) << c.surv_prob << " " << c.max_age;
    EXPECT_EQ(draws.used(), c.draws) << c.surv_prob << " " << c.max_age;
  }
}

TEST_F(YearlyCycle, AYearDrawsBirthsFirstThenDeathsWithNewbornsLast) {
  state().MALES_AVAILABLE = "yes";
  add('m', 5, 1);
  add('f', 5, 1);
  // Birth draw and the newborn's sex, then deaths for the father, mother and newborn.
  ScriptedDraws draws{kZero, kZero, kHigh, kZero, kZero};
  REPRODUCTION(state(), draws);
  SURVIVAL(state(), draws);
  EXPECT_TRUE(draws.all_used());
  EXPECT_EQ(agents(), (Agents{"f6M", "f1"}));
  EXPECT_EQ(state().MALES_AVAILABLE, "no");
}

}  // namespace
}  // namespace zentrel
