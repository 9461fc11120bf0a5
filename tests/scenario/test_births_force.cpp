// The births force as a batch sets it up from its settings: off by default, and otherwise a
// step that points the year to a rule whose litters, mating system and breeding pool give what
// was asked for, counted into the tally that the mean litter size divides.

#include <gtest/gtest.h>

#include <cmath>

#include "model/yearly_cycle.h"
#include "scenario/batch_forces.h"
#include "tests/support/force_counts.h"

namespace zentrel {
namespace {

using testing::force_count;

struct Herd {
  SimulationState state;
  BatchForces forces;

  explicit Herd(const ScenarioSettings& settings) : forces(settings, state, 5) {
    state.generator.set_seed(17u);
  }
  // One year's REPRODUCTION of `females` and `males`, all mature, every female breeding.
  void breed(int32_t females, int32_t males) {
    state.POPULATION.clear();
    for (int32_t k = 0; k < females; ++k) state.POPULATION.append(AGENT{'f', 1, 5});
    for (int32_t k = 0; k < males; ++k) state.POPULATION.append(AGENT{'m', 1, 5});
    state.MALES_AVAILABLE = "yes";
    YearContext context = forces.plan().context(state);
    forces.plan().before_reproduction(context, 1);
    REPRODUCTION(state, state.generator, [](int32_t) { return birth_threshold(1.0); });
  }
  int64_t young() const { return force_count(forces.tally(), "mean_litter_size"); }
  // The count after the mean's: the litters it divides by.
  int64_t litters() const {
    ScenarioTally tally = forces.tally();
    return *(&force_count(tally, "mean_litter_size") + 1);
  }
};

TEST(BirthsForce, IsOffAtItsDefaults) {
  const ScenarioSettings settings;
  EXPECT_FALSE(settings.sets_births());
  EXPECT_TRUE(settings.is_off());
  Herd herd(settings);
  EXPECT_TRUE(herd.forces.plan().empty());
  herd.breed(10, 1);
  EXPECT_EQ(herd.state.birth_rule, nullptr);
  EXPECT_EQ(herd.state.POPULATION.size(), 21);
}

// Ten females and one male under polygyny of four: four litters of one to three young.
TEST(BirthsForce, PolygynyOfFourBreedsFourOfTenFemales) {
  ScenarioSettings settings;
  settings.polygyny = 4;
  settings.litter = LitterSizes{{1, 2, 3}, {0.6, 0.3, 0.1}};
  Herd herd(settings);
  herd.breed(10, 1);
  EXPECT_EQ(herd.litters(), 4);
  EXPECT_GE(herd.young(), 4);
  EXPECT_LE(herd.young(), 12);
  EXPECT_EQ(herd.state.POPULATION.size(), 11 + herd.young());
}

// 200 years of 100 litters of sizes 2 and 5 with probabilities 0.75 and 0.25: a mean of 2.75
// and a variance of 0.75 * 4 + 0.25 * 25 - 2.75^2 = 1.6875; the standard error over 20000
// litters is 0.0092.
TEST(BirthsForce, TheTallysMeanIsTheLitterSizesMean) {
  ScenarioSettings settings;
  settings.litter = LitterSizes{{2, 5}, {0.75, 0.25}};
  EXPECT_DOUBLE_EQ(settings.litter.mean(), 2.75);
  // The projection's matrix takes the mean litter itself: no factor of the breeding probability,
  // which would be capped at 1.
  EXPECT_DOUBLE_EQ(settings.projection_factors().reproduction, 1.0);
  Herd herd(settings);
  for (int year = 0; year < 200; ++year) herd.breed(100, 1);
  ASSERT_EQ(herd.litters(), 20000);
  EXPECT_NEAR(static_cast<double>(herd.young()) / 20000.0, 2.75, 5 * std::sqrt(1.6875 / 20000));
}

// Half of 1000 males in the pool, each siring one litter: 500 litters a year on average, with a
// standard deviation of 15.8; over 40 years within five standard errors (12.5).
TEST(BirthsForce, HalfTheMalesBreedingHalveTheMonogamousLitters) {
  ScenarioSettings settings;
  settings.polygyny = 1;
  settings.males_breeding = 0.5;
  Herd herd(settings);
  for (int year = 0; year < 40; ++year) herd.breed(2000, 1000);
  EXPECT_NEAR(static_cast<double>(herd.litters()) / 40.0, 500.0, 5 * 15.81 / std::sqrt(40.0));
  settings.males_breeding = 1.0;
  Herd every(settings);
  every.breed(2000, 1000);
  EXPECT_EQ(every.litters(), 1000);
}

}  // namespace
}  // namespace zentrel
