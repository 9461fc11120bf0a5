// How the scenario's refusals show a value: every digit it needs to read back, so that a value
// refused by a hair never shows as the allowed value it rounds to, or the text as it was typed.

#include "scenario/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "scenario/year_variation.h"

namespace zentrel {
namespace {

TEST(ValueText, IsTheShortestTextThatReadsBack) {
  EXPECT_EQ(value_text(0.5), "0.5");
  EXPECT_EQ(value_text(1.0), "1");
  EXPECT_EQ(value_text(1.0000001), "1.0000001");
  EXPECT_EQ(value_text(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(value_text(-1e-7), "-1e-07");
  EXPECT_EQ(value_text(1234567.0), "1234567");
  EXPECT_EQ(value_text(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(value_text(std::nan("")), "nan");
}

TEST(ValueText, IsTheTypedTextWhenThereIsOne) {
  EXPECT_EQ(value_text(1.0000001, "1.00000010"), "1.00000010");
  EXPECT_EQ(value_text(1.0000001, ""), "1.0000001");
}

struct HairCase {
  const char* name;
  double mean;
  double sd;
  const char* message;
};

class RefusedByAHair : public ::testing::TestWithParam<HairCase> {};

TEST_P(RefusedByAHair, ShowsEveryDigit) {
  const HairCase& c = GetParam();
  EXPECT_EQ(check_beta_sd("--ev-smax", c.mean, c.sd), std::optional<std::string>(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Deviations, RefusedByAHair,
    ::testing::Values(
        // sqrt(0.5 * 0.5) = 0.5: 0.50000001 passes it by 1e-8, which six digits would hide.
        HairCase{"JustAboveTheLimit", 0.5, 0.50000001,
                 "--ev-smax: the standard deviation 0.50000001 is too large for the mean 0.5; it "
                 "must be below 0.5"},
        // sqrt(m (1 - m)) = 1e-4 sqrt(1 - 1e-8), just below 1e-4: cut to 9.999e-05.
        HairCase{"MeanJustBelowOne", 0.99999999, 0.01,
                 "--ev-smax: the standard deviation 0.01 is too large for the mean 0.99999999; it "
                 "must be below 9.999e-05"},
        HairCase{"JustBelowZero", 0.5, -1e-7,
                 "--ev-smax: the standard deviation -1e-07 must not be negative"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RefusedByAHair, CorrelationShowsEveryDigitOrTheTypedText) {
  EXPECT_EQ(check_correlation("--ev-correlation", 1.0000001),
            std::optional<std::string>(
                "--ev-correlation: the correlation 1.0000001 must lie between -1 and 1"));
  EXPECT_EQ(check_correlation("--ev-correlation", 1.0000001, "1.0000001e0"),
            std::optional<std::string>(
                "--ev-correlation: the correlation 1.0000001e0 must lie between -1 and 1"));
  EXPECT_EQ(check_beta_sd("--ev-rmax", 0.5, -1e-7, "-0.0000001"),
            std::optional<std::string>(
                "--ev-rmax: the standard deviation -0.0000001 must not be negative"));
}

}  // namespace
}  // namespace zentrel
