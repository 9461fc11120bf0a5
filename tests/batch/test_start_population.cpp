#include "batch/start_population.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/errors.h"
#include "batch/life_history.h"
#include "projection/projection_figures.h"
#include "tests/support/scripted_draws.h"

namespace zentrel {
namespace {

using zentrel::testing::ScriptedDraws;

std::unique_ptr<SimulationState> parameters(int32_t n_ini, double smax, double rmax,
                                            int32_t max_age) {
  auto state = std::make_unique<SimulationState>();
  state->N_INI = n_ini;
  state->SURV_PROB = smax;
  state->REP_PROB = rmax;
  state->MAX_AGE = max_age;
  state->BETAS = 1.0;
  state->BETAR = 1.0;
  return state;
}

int count(const Population& population, char sex, int32_t age, int8_t status) {
  int n = 0;
  for (int32_t i = 0; i < population.size(); ++i)
    n += population[i].SEX == sex && population[i].AGE == age && population[i].STATUS == status;
  return n;
}

// Ten females and one male of age 3, the breeding age: all eleven mature, N_INI 11, no draw.
TEST(StartPopulation, AFilesCountsAreExact) {
  auto state = parameters(30, 0.9, 0.5, 10);
  ScenarioSettings settings;
  settings.initial_ages.text = "ages.csv";
  settings.initial_ages.counts = {{0, 0, 0, 10}, {0, 0, 0, 1}};
  set_start_size(*state, settings);
  EXPECT_EQ(state->N_INI, 11);
  const StartTable table = start_table(*state, settings);
  ScriptedDraws none{};
  start_population(*state, table, none);
  EXPECT_EQ(none.used(), 0u);
  EXPECT_EQ(state->POPULATION.size(), 11);
  EXPECT_EQ(count(state->POPULATION, 'f', 3, 1), 10);
  EXPECT_EQ(count(state->POPULATION, 'm', 3, 1), 1);
  EXPECT_EQ(state->MALES_AVAILABLE, "yes");

  // Below his breeding age the male is immature: the first year has no births.
  settings.breeding_age_males = 4;
  start_population(*state, start_table(*state, settings), none);
  EXPECT_EQ(count(state->POPULATION, 'm', 3, 0), 1);
  EXPECT_EQ(state->MALES_AVAILABLE, "no");
  ScriptedDraws survival(std::vector<uint32_t>(11, 0));
  REPRODUCTION(*state, survival);
  EXPECT_EQ(state->POPULATION.size(), 11);
}

// The uniform start is STARTPOPULATION's: the same agents from the same draws.
TEST(StartPopulation, UniformIsTheModelsStart) {
  auto a = parameters(50, 0.9, 0.5, 10);
  auto b = parameters(50, 0.9, 0.5, 10);
  a->generator.set_seed(77);
  b->generator.set_seed(77);
  STARTPOPULATION(*a, a->generator);
  start_population(*b, start_table(*b, ScenarioSettings{}), b->generator);
  ASSERT_EQ(a->POPULATION.size(), b->POPULATION.size());
  for (int32_t i = 0; i < a->POPULATION.size(); ++i) {
    EXPECT_EQ(a->POPULATION[i].SEX, b->POPULATION[i].SEX);
    EXPECT_EQ(a->POPULATION[i].AGE, b->POPULATION[i].AGE);
    EXPECT_EQ(a->POPULATION[i].STATUS, b->POPULATION[i].STATUS);
  }
  EXPECT_EQ(a->generator.draws(), b->generator.draws());
}

// One draw per animal: the lowest output chooses the first class (females of age 1), the highest
// the last (males of age MAX_AGE + 1), mature from their breeding ages.
TEST(StartPopulation, AStableStartTakesOneDrawPerAnimal) {
  auto state = parameters(2, 0.8, 0.7, 4);
  ScenarioSettings settings;
  settings.initial_ages.text = "stable";
  settings.breeding_age_males = 6;
  ScriptedDraws draws{0u, 0xFFFFFFFFu};
  start_population(*state, start_table(*state, settings), draws);
  EXPECT_TRUE(draws.all_used());
  ASSERT_EQ(state->POPULATION.size(), 2);
  EXPECT_EQ(count(state->POPULATION, 'f', 1, 0), 1);
  EXPECT_EQ(count(state->POPULATION, 'm', 5, 0), 1);
}

// Without density dependence the expected numbers after a year are the matrix times the start;
// from the stable distribution v, the total is 1'Mv = lambda 1'v: N_INI lambda. The life history
// here has a sex ratio and breeding ages of its own. The mean of many runs lies within four
// standard errors of it.
TEST(StartPopulation, FromTheStableStartTheFirstYearGrowsByLambda) {
  auto state = parameters(400, 0.8, 0.6, 6);
  ScenarioSettings settings;
  settings.initial_ages.text = "stable";
  settings.sex_ratio = 0.4;
  settings.breeding_age_females = 2;
  settings.breeding_age_males = 1;
  const ProjectionFigures figures =
      projection_figures(life_history_rates(*state, settings), state->N_INI);
  ASSERT_TRUE(figures.growth);
  const double lambda = figures.growth->lambda;
  // Far enough from 1 for the test to tell a start that ignores the stable distribution.
  ASSERT_GT(std::abs(lambda - 1.0), 0.04) << lambda;
  const StartTable table = start_table(*state, settings);
  state->female_birth_below = female_birth_threshold(settings.sex_ratio);
  state->female_breeding_age = settings.breeding_age_females;
  state->male_breeding_age = settings.breeding_age_males;
  state->generator.set_seed(2024);
  const int runs = 600;
  double sum = 0.0;
  double squares = 0.0;
  for (int run = 0; run < runs; ++run) {
    start_population(*state, table, state->generator);
    REPRODUCTION(*state, state->generator);
    SURVIVAL(*state, state->generator);
    const double size = state->POPULATION.size();
    sum += size;
    squares += size * size;
  }
  const double mean = sum / runs;
  const double sd = std::sqrt((squares - runs * mean * mean) / (runs - 1));
  EXPECT_NEAR(mean, state->N_INI * lambda, 4.0 * sd / std::sqrt(runs))
      << "lambda " << lambda << ", sd " << sd;
}

TEST(StartPopulation, AStableStartNeedsDaughters) {
  auto state = parameters(10, 0.8, 0.0, 6);
  ScenarioSettings settings;
  settings.initial_ages.text = "stable";
  EXPECT_THROW(start_table(*state, settings), ModelError);
}

}  // namespace
}  // namespace zentrel
