// The sires REPRODUCTION leaves for a column that follows fathers: under the model's rule, every
// mature male present before the births, at its place, with no limit of litters; and none at all
// in a year without births.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "model/animal_columns.h"
#include "model/year_with_columns.h"

namespace zentrel {
namespace {

class IgnoringColumn final : public AnimalColumn {
 public:
  void add_founders(int32_t, int32_t) override {}
  void add_births(int32_t, std::span<const int32_t>) override {}
  void keep(std::span<const int32_t>) override {}
  void clear() override {}
};

struct Fixture {
  SimulationState state;
  AnimalColumns columns;
  IgnoringColumn column;

  Fixture() {
    columns.add(column);
    state.generator.set_seed(5u);
    // Mature female, mature male, immature male, mature female, mature male.
    for (const AGENT agent :
         {AGENT{'f', 1, 4}, AGENT{'m', 1, 6}, AGENT{'m', 0, 1}, AGENT{'f', 1, 3}, AGENT{'m', 1, 3}})
      state.POPULATION.append(agent);
  }
  void reproduce() {
    REPRODUCTION(
        state, state.generator, [](int32_t) { return birth_threshold(1.0); }, columns);
  }
};

TEST(Sires, AreTheMatureMalesBeforeTheBirths) {
  Fixture f;
  f.state.MALES_AVAILABLE = "yes";
  f.columns.set_sire_limit(7);  // a stale limit from another rule is replaced
  f.reproduce();
  EXPECT_EQ(f.columns.sires(), (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(f.columns.sire_limit(), 0);
  EXPECT_EQ(f.state.POPULATION.size(), 7);  // both females gave birth
}

TEST(Sires, NoneInAYearWithoutAMaleAvailable) {
  Fixture f;
  f.columns.sires() = {0, 1, 2};
  f.state.MALES_AVAILABLE = "no";
  f.reproduce();
  EXPECT_TRUE(f.columns.sires().empty());
  EXPECT_EQ(f.state.POPULATION.size(), 5);
}

}  // namespace
}  // namespace zentrel
