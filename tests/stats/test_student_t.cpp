#include "stats/student_t.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

namespace zentrel {
namespace {

using std::numbers::pi;

// Two-sided p-values in closed form (Abramowitz and Stegun 26.7.3 and 26.7.4), written so that
// no digits cancel far out in the tails.
double one_degree(double t) {
  return 2 / pi * std::atan(1 / t);
}  // the Cauchy distribution

double two_degrees(double t) {  // 1 - t / s, s = sqrt(t^2 + 2)
  const double s = std::sqrt(t * t + 2);
  return 2 / (s * (s + t));
}

double three_degrees(double t) {  // 1 - 2 / pi (theta + sin theta cos theta), phi = pi/2 - theta
  const double phi = std::atan(std::sqrt(3.0) / t);
  return 2 / pi * (phi - std::sin(phi) * std::cos(phi));
}

double four_degrees(double t) {  // 1 - sin (1 + cos^2 / 2), tan theta = t / 2
  const double s = std::sqrt(t * t + 4), cos_theta = 2 / s, sin_theta = t / s;
  return std::pow(cos_theta, 4) * (2 + sin_theta) / (2 * (1 + sin_theta) * (1 + sin_theta));
}

// Many degrees: Fisher's expansion of the tail in 1 / degrees, the normal tail and two terms;
// what is left is of order degrees^-3, below a double's rounding for the degrees used here.
double many_degrees(double t, double degrees) {
  const double density = std::exp(-t * t / 2) / std::sqrt(2 * pi);
  const double first = (std::pow(t, 3) + t) / 4;
  const double second = (3 * std::pow(t, 7) - 7 * std::pow(t, 5) - 5 * std::pow(t, 3) - 3 * t) / 96;
  return std::erfc(t / std::sqrt(2.0)) +
         2 * density * (first / degrees + second / (degrees * degrees));
}

struct TCase {
  const char* name;
  double t;
  double degrees;
  double p;
};

class TwoSidedP : public ::testing::TestWithParam<TCase> {};

TEST_P(TwoSidedP, MatchesTheClosedFormOnBothSides) {
  const TCase& c = GetParam();
  EXPECT_NEAR(two_sided_t_p_value(c.t, c.degrees), c.p, 1e-14 * c.p);
  EXPECT_NEAR(two_sided_t_p_value(-c.t, c.degrees), c.p, 1e-14 * c.p);
}

// The extreme t and the many degrees are where a continued fraction with a fixed number of steps
// runs out of steps or of range (1e6 degrees: 3e-10 off, 1e12: 2e-4, 1e16: wholly wrong).
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoSidedP,
    ::testing::Values(
        TCase{"Zero", 0.0, 5.0, 1.0}, TCase{"CauchyAtOneIsAHalf", 1.0, 1.0, 0.5},
        TCase{"CauchyAtRootThreeIsAThird", std::sqrt(3.0), 1.0, 1.0 / 3.0},
        TCase{"CauchyOneAndAHalf", 1.5, 1.0, one_degree(1.5)},
        TCase{"CauchyFarOut", 1e8, 1.0, one_degree(1e8)},
        TCase{"CauchyNearTheLargestDouble", 1e300, 1.0, one_degree(1e300)},
        TCase{"TwoDegreesAtOne", 1.0, 2.0, two_degrees(1.0)},
        TCase{"TwoDegreesFarOut", 1e8, 2.0, two_degrees(1e8)},
        TCase{"TwoDegreesFurthestOut", 1e150, 2.0, two_degrees(1e150)},
        TCase{"ThreeDegrees", 4 / std::sqrt(3.0), 3.0, three_degrees(4 / std::sqrt(3.0))},
        TCase{"ThreeDegreesAtTen", 10.0, 3.0, three_degrees(10.0)},
        TCase{"FourDegrees", 7.409934447352182, 4.0, four_degrees(7.409934447352182)},
        TCase{"FourDegreesFarOut", 1e6, 4.0, four_degrees(1e6)},
        TCase{"MillionDegrees", 1.96, 1e6, many_degrees(1.96, 1e6)},
        TCase{"BillionDegreesTail", 6.0, 1e9, many_degrees(6.0, 1e9)},
        TCase{"BillionDegrees", 3.0, 1e9, many_degrees(3.0, 1e9)},
        TCase{"TrillionDegrees", 0.5, 1e12, many_degrees(0.5, 1e12)},
        TCase{"TrillionDegreesTail", 10.0, 1e12, many_degrees(10.0, 1e12)},
        TCase{"TenQuadrillionDegrees", 1.96, 1e16, many_degrees(1.96, 1e16)},
        TCase{"InfiniteDegreesIsTheNormal", 3.0, INFINITY, std::erfc(3.0 / std::sqrt(2.0))}),
    [](const auto& info) { return std::string(info.param.name); });

// Critical values as printed in t tables (three decimals): the p-value there is 5 % or 1 %, as
// near as rounding t to the table's last place allows, which is the density times that half unit
// on each of the two sides.
struct TableRow {
  const char* name;
  double degrees;
  double t5;  // two-sided 5 %
  double t1;  // two-sided 1 %
};

double density(double t, double degrees) {
  if (std::isinf(degrees)) return std::exp(-t * t / 2) / std::sqrt(2 * pi);
  return std::exp(std::lgamma((degrees + 1) / 2) - std::lgamma(degrees / 2) -
                  (degrees + 1) / 2 * std::log1p(t * t / degrees)) /
         std::sqrt(degrees * pi);
}

class TTable : public ::testing::TestWithParam<TableRow> {};

TEST_P(TTable, CriticalValuesGiveTheirLevel) {
  const TableRow& row = GetParam();
  for (const auto& [t, level] : {std::pair{row.t5, 0.05}, std::pair{row.t1, 0.01}})
    EXPECT_NEAR(two_sided_t_p_value(t, row.degrees), level, 2 * density(t, row.degrees) * 0.0005)
        << "t " << t;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TTable,
    ::testing::Values(TableRow{"One", 1, 12.706, 63.657}, TableRow{"Two", 2, 4.303, 9.925},
                      TableRow{"Five", 5, 2.571, 4.032}, TableRow{"Ten", 10, 2.228, 3.169},
                      TableRow{"Twenty", 20, 2.086, 2.845}, TableRow{"Thirty", 30, 2.042, 2.750},
                      TableRow{"Sixty", 60, 2.000, 2.660},
                      TableRow{"HundredTwenty", 120, 1.980, 2.617},
                      TableRow{"Infinite", INFINITY, 1.960, 2.576}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TwoSidedPLimits, InfiniteTIsZeroAndNotANumberStaysSo) {
  EXPECT_EQ(two_sided_t_p_value(INFINITY, 3.0), 0.0);
  EXPECT_EQ(two_sided_t_p_value(-INFINITY, 3.0), 0.0);
  EXPECT_TRUE(std::isnan(two_sided_t_p_value(std::numeric_limits<double>::quiet_NaN(), 3.0)));
}

}  // namespace
}  // namespace zentrel
