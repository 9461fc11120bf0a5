// The ends of a candidate's interval in print: rounded outward, and given the digits it takes to
// stay strictly on their side of the risk, so that the words of a verdict and its numbers agree.

#include "study/mvp_bound_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace zentrel {
namespace {

using Kind = NumberStyle::Kind;

struct BoundCase {
  const char* name;
  double value;
  BoundEnd end;
  double risk;
  NumberStyle style;
  const char* text;
};

class MvpBoundText : public ::testing::TestWithParam<BoundCase> {};

TEST_P(MvpBoundText, PrintsAsExpected) {
  const BoundCase& c = GetParam();
  EXPECT_EQ(bound_text(c.value, c.end, c.risk, c.style), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MvpBoundText,
    ::testing::Values(
        // Far from the risk: the fewest digits, rounded outward.
        BoundCase{"LowRoundsDown", 0.04371, BoundEnd::kLow, 0.05, {Kind::kFixed, 4}, "0.0437"},
        BoundCase{"HighRoundsUp", 0.04371, BoundEnd::kHigh, 0.05, {Kind::kFixed, 4}, "0.0438"},
        BoundCase{"ExactStaysExact", 0.0437, BoundEnd::kHigh, 0.05, {Kind::kFixed, 4}, "0.0437"},
        BoundCase{"PercentDown", 0.04399, BoundEnd::kLow, 0.05, {Kind::kPercent, 1}, "4.3%"},
        BoundCase{"PercentUp", 0.04301, BoundEnd::kHigh, 0.05, {Kind::kPercent, 1}, "4.4%"},
        BoundCase{"SignificantDown", 0.123456, BoundEnd::kLow, 0.05, {}, "0.1234"},
        BoundCase{"Zero", 0.0, BoundEnd::kLow, 0.05, {}, "0"},
        BoundCase{"One", 1.0, BoundEnd::kHigh, 0.05, {Kind::kFixed, 4}, "1.0000"},
        // Just past the risk: 5.0% would put a high end below 5% on it.
        BoundCase{"HighJustBelow", 0.04992, BoundEnd::kHigh, 0.05, {Kind::kPercent, 1}, "4.992%"},
        BoundCase{"LowJustAbove", 0.05017, BoundEnd::kLow, 0.05, {Kind::kPercent, 1}, "5.01%"},
        BoundCase{"LowJustAboveSignificant", 0.0500031, BoundEnd::kLow, 0.05, {}, "0.050003"},
        BoundCase{
            "HighJustBelowFixed", 0.0499991, BoundEnd::kHigh, 0.05, {Kind::kFixed, 4}, "0.0499991"},
        // An end on the far side of the risk needs no more digits.
        BoundCase{"LowBelowTheRisk", 0.04996, BoundEnd::kLow, 0.05, {Kind::kPercent, 1}, "4.9%"},
        BoundCase{"HighAboveTheRisk", 0.05004, BoundEnd::kHigh, 0.05, {Kind::kPercent, 1}, "5.1%"}),
    [](const auto& info) { return std::string(info.param.name); });

// Over a sweep of ends around the risk, each printed end is outward and on its side.
TEST(MvpBoundTextSweep, OutwardAndOnItsSideOfTheRisk) {
  for (const NumberStyle style :
       {NumberStyle{}, NumberStyle{Kind::kFixed, 4}, NumberStyle{Kind::kPercent, 1}}) {
    for (int k = -2000; k <= 2000; ++k) {
      const double risk = 0.05;
      const double value = risk * (1 + k * 1e-6);
      for (const BoundEnd end : {BoundEnd::kLow, BoundEnd::kHigh}) {
        const std::string text = bound_text(value, end, risk, style);
        double printed = std::strtod(text.c_str(), nullptr);
        if (style.kind == Kind::kPercent) printed /= 100;
        const double slack = 1e-15;  // a percent's division by 100
        if (end == BoundEnd::kLow) {
          EXPECT_LE(printed, value + slack) << text;
          if (value > risk) {
            EXPECT_GT(printed, risk) << text;
          }
        } else {
          EXPECT_GE(printed, value - slack) << text;
          if (value < risk) {
            EXPECT_LT(printed, risk) << text;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zentrel
