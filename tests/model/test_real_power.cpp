/*
 * Checks REAL_POWER and INTEGER_POWER in extended precision, from exact results through rounded
 * and subnormal ones to the errors they raise. Tables of cases drive the larger tests, and each
 * failure prints its base and exponent. The error cases pin where whole exponents stop being
 * treated as integers: 0 to -2147483647 is a division by zero, but 0 to -2147483648 is an invalid
 * argument.
 */
#include "model/real_power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/errors.h"

namespace zentrel {
namespace {

struct ExactCase {
  long double base;
  long double exponent;
  long double expected;
};

TEST(RealPower, ExactResults) {
  // Compared with no tolerance. 2097151 cubed is just under 2^63, so it needs 63 significant bits
  // and would be rounded in a double.
  const ExactCase cases[] = {
      {0, 0, 1},
      {5, 0, 1},
      {-3, 0, 1},
      {0, 3, 0},
      {0, 1.5L, 0},
      {2, 10, 1024},
      {2, -2, 0.25L},
      {-2, 3, -8},
      {-2, 2, 4},
      {1, 0.37L, 1},
      {10, 1, 10},
      {3, 3, 27},
      {2097151, 3, 9223358842721533951.0L},
      {0.5L, -3, 8},
  };
  for (const ExactCase& c : cases)
    EXPECT_EQ(REAL_POWER(c.base, c.exponent), c.expected) << c.base << "^" << c.exponent;
}

TEST(RealPower, FractionalExponentsAreCloseToTheTrueValue) {
  const ExactCase cases[] = {{100, 1.5L, 1000},
                             {4, 0.5L, 2},
                             {30, 1.5L, 164.31676725154982L},
                             {2, -0.5L, 0.70710678118654752440L}};
  for (const ExactCase& c : cases) {
    const long double value = REAL_POWER(c.base, c.exponent);
    // The tolerance is finer than the spacing of doubles (1e-14 against about 1.1e-13 at 1000), so
    // both sides must round to the same double.
    EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.expected),
                std::fabs(static_cast<double>(c.expected)) * 1e-17)
        << c.base << "^" << c.exponent;
  }
}

TEST(RealPower, SubnormalResultRaisesNothing) {
  const long double value = REAL_POWER(2, -16383.5L);
  EXPECT_GT(value, 0.0L);
  EXPECT_LT(value, 0x1p-16382L);  // below the smallest normal extended value
}

struct ErrorCase {
  long double base;
  long double exponent;
  // A std::string, so that EXPECT_EQ against what() compares text, not pointers.
  std::string message;
};

TEST(RealPower, Errors) {
  // 2 to -16384 overflows because 2^16384 is formed before it is inverted.
  const ErrorCase cases[] = {
      {0, -1, "Division by zero"},
      {0, -2147483647.0L, "Division by zero"},
      {0, -0.5L, "Invalid argument"},
      {0, -2147483648.0L, "Invalid argument"},
      {-2, 0.5L, "Invalid argument"},
      {-2, 2147483648.0L, "Invalid argument"},
      {2, 16384, "Floating point overflow"},
      {2, -16384, "Floating point overflow"},
      {2, 2147483648.0L, "Floating point overflow"},
      {10, 5000.5L, "Floating point overflow"},
  };
  for (const ErrorCase& c : cases) {
    try {
      REAL_POWER(c.base, c.exponent);
      ADD_FAILURE() << c.base << "^" << c.exponent << " raised nothing";
    } catch (const ModelError& error) {
      EXPECT_EQ(error.what(), c.message) << c.base << "^" << c.exponent;
    }
  }
}

TEST(RealPower, AnErrorLeavesLaterComputationsWorking) {
  // The throw comes first, so anything it left behind could spoil the results below.
  EXPECT_THROW(REAL_POWER(2, 16384), FloatingPointError);
  EXPECT_EQ(REAL_POWER(2, 10), 1024);
  EXPECT_EQ(INTEGER_POWER(3, -1), 1.0L / 3);
}

TEST(IntegerPower, SquaresAndInvertsLast) {
  EXPECT_EQ(INTEGER_POWER(0, 0), 1);
  EXPECT_EQ(INTEGER_POWER(-2, 5), -32);
  // Inverting last rounds once; multiplying by a rounded 0.1 could differ in the last bit.
  EXPECT_EQ(INTEGER_POWER(10, -3), 1.0L / 1000);
  EXPECT_THROW(INTEGER_POWER(0, -3), FloatingPointError);
}

}  // namespace
}  // namespace zentrel
