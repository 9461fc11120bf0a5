// The growth kept year by year: its mean from a year on counts only the years from there with
// both sizes above 0, worked out by hand.

#include "batch/growth_by_year.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zentrel {
namespace {

TEST(GrowthByYear, MeanFromAYearCountsThatYearAndTheLaterOnes) {
  GrowthByYear growth;
  const double ln2 = std::log(2.0);
  growth.add(1, 10, 20);  // ln 2
  growth.add(2, 20, 10);  // -ln 2
  growth.add(3, 10, 40);  // 2 ln 2
  growth.add(3, 40, 40);  // 0: a second run's year 3
  growth.add(4, 40, 0);   // an extinction: not counted
  growth.add(5, 0, 0);    // nor an empty year
  growth.add(0, 10, 20);  // no such year
  growth.add(101, 10, 20);
  EXPECT_NEAR(*growth.mean_from(1), 2 * ln2 / 4, 1e-15);
  EXPECT_NEAR(*growth.mean_from(2), ln2 / 3, 1e-15);
  EXPECT_NEAR(*growth.mean_from(3), ln2, 1e-15);
  EXPECT_FALSE(growth.mean_from(4));
  EXPECT_FALSE(growth.mean_from(MAX_YEARS + 1));
  EXPECT_NEAR(*growth.mean_from(-5), *growth.mean_from(1), 0.0);
  EXPECT_FALSE(GrowthByYear{}.mean_from(1));
}

}  // namespace
}  // namespace zentrel
