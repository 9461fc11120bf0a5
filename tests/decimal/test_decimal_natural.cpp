/*
 * Exercises arithmetic on non-negative whole numbers held as strings of decimal digits, from
 * comparison through to division. Many operands sit at or beyond 2^64, so a calculation that
 * squeezed its operands or result into a 64-bit integer would fail here. The results are compared
 * as text, which also pins down their form: no leading zeros, and "0" for zero.
 */
#include "decimal/decimal_natural.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrel {
namespace {

const std::string kTwoTo64 = "18446744073709551616";

TEST(DecimalNatural, ComparesBySizeThenDigits) {
  EXPECT_LT(compare_naturals("99", "100"), 0);
  EXPECT_GT(compare_naturals("101", "100"), 0);
  EXPECT_EQ(compare_naturals("007", "7"), 0);
  EXPECT_LT(compare_naturals("0", "1"), 0);
}

TEST(DecimalNatural, AddsAndSubtractsWithCarries) {
  EXPECT_EQ(add_naturals("999", "1"), "1000");
  EXPECT_EQ(add_naturals("0", "0"), "0");
  EXPECT_EQ(add_naturals("18446744073709551615", "1"), kTwoTo64);
  EXPECT_EQ(subtract_naturals("1000", "1"), "999");
  EXPECT_EQ(subtract_naturals("1000", "1000"), "0");
  EXPECT_EQ(subtract_naturals(kTwoTo64, "18446744073709551615"), "1");
}

TEST(DecimalNatural, MultipliesBeyondSixtyFourBits) {
  EXPECT_EQ(multiply_natural("4294967296", 4294967296u), kTwoTo64);
  EXPECT_EQ(multiply_natural("0", 12345), "0");
  EXPECT_EQ(multiply_natural("12345", 0), "0");
  // The largest 64-bit value squared, 2^128 - 2^65 + 1, so carries run the whole length of the
  // number. The division test below takes the same product apart again.
  EXPECT_EQ(multiply_natural("18446744073709551615", 18446744073709551615u),
            "340282366920938463426481119284349108225");
}

TEST(DecimalNatural, DividesToTheWholePart) {
  EXPECT_EQ(divide_naturals("100000000", "1"), "100000000");
  EXPECT_EQ(divide_naturals("10", "3"), "3");
  EXPECT_EQ(divide_naturals("2", "3"), "0");
  EXPECT_EQ(divide_naturals("340282366920938463426481119284349108225", "18446744073709551615"),
            "18446744073709551615");
  EXPECT_EQ(divide_naturals("1" + std::string(200, '0'), "1" + std::string(100, '0')),
            "1" + std::string(100, '0'));
}

TEST(DecimalNatural, DropsLeadingZeros) {
  EXPECT_EQ(without_leading_zeros("000120"), "120");
  EXPECT_EQ(without_leading_zeros("000"), "0");
  EXPECT_EQ(without_leading_zeros(""), "0");
}

}  // namespace
}  // namespace zentrel
