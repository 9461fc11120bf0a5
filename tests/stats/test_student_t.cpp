#include "stats/student_t.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace zentrel {
namespace {

struct TCase {
  const char* name;
  double t;
  double degrees;
  double p;  // from the closed forms of the t distribution with 1, 3 and 4 degrees of freedom
};

class TwoSidedP : public ::testing::TestWithParam<TCase> {};

TEST_P(TwoSidedP, MatchesTheClosedForm) {
  const TCase& c = GetParam();
  EXPECT_NEAR(two_sided_t_p_value(c.t, c.degrees), c.p, 1e-12 + 1e-9 * c.p);
  EXPECT_NEAR(two_sided_t_p_value(-c.t, c.degrees), c.p, 1e-12 + 1e-9 * c.p);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoSidedP,
    ::testing::Values(TCase{"Zero", 0.0, 5.0, 1.0},
                      TCase{"CauchyOneAndAHalf", 1.5, 1.0,
                            1.0 - 2.0 / std::numbers::pi* std::atan(1.5)},
                      TCase{"ThreeDegrees", 2.3094010767585034, 3.0, 0.10408803866182781},
                      TCase{"FourDegrees", 7.409934447352182, 4.0, 0.0017697847878201944},
                      TCase{"FourDegreesFarOut", 25.447415159474282, 4.0, 1.416180855906557e-05}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TwoSidedPLimits, InfiniteTIsZeroAndLargeDegreesApproachTheNormal) {
  EXPECT_EQ(two_sided_t_p_value(INFINITY, 3.0), 0.0);
  EXPECT_NEAR(two_sided_t_p_value(1.959963984540054, 1e7), 0.05, 1e-6);
}

}  // namespace
}  // namespace zentrel
