#include "batch/growth_tally.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zentrel {
namespace {

TEST(GrowthTally, NoYearGivesNoFigure) {
  GrowthTally tally;
  EXPECT_FALSE(tally.mean());
  EXPECT_FALSE(tally.sd());
  tally.add(5, 10);
  EXPECT_TRUE(tally.mean());
  EXPECT_FALSE(tally.sd());  // one year has no spread
}

// 10 -> 20 -> 10: ln 2 and -ln 2; mean 0, sample variance 2 (ln 2)^2 / 1.
TEST(GrowthTally, DoublingAndHalving) {
  GrowthTally tally;
  tally.add(10, 20);
  tally.add(20, 10);
  EXPECT_NEAR(*tally.mean(), 0.0, 1e-15);
  EXPECT_NEAR(*tally.sd(), std::log(2.0) * std::sqrt(2.0), 1e-15);
}

// Years that start or end at 0 are passed over: extinction has no logarithm.
TEST(GrowthTally, PassesOverYearsAtZero) {
  GrowthTally tally;
  tally.add(0, 5);
  tally.add(5, 0);
  tally.add(0, 0);
  EXPECT_EQ(tally.count(), 0);
  tally.add(4, 1);
  tally.add(8, 2);
  tally.add(3, 3);
  EXPECT_EQ(tally.count(), 3);
  EXPECT_NEAR(*tally.mean(), -2.0 * std::log(4.0) / 3.0, 1e-15);
}

}  // namespace
}  // namespace zentrel
