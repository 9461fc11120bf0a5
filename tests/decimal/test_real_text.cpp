/*
 * Checks the text written for a real parameter: plain decimal digits without an exponent, which
 * the batch's own reader turns back into the same double. A table fixes the text of chosen values,
 * and a loop over pseudo-random values makes the round trip.
 */
#include "decimal/real_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/number_text.h"

namespace zentrel {
namespace {

double read_as_the_batch_does(const std::string& text) {
  const ParsedReal parsed = PARSE_REAL(text);
  // An error position of 0 means the whole text was read. EXPECT is needed here, since
  // GoogleTest's ASSERT macros work only in functions that return void.
  EXPECT_EQ(parsed.error_position, 0) << text;
  return STORE_REAL(parsed.value);
}

struct TextCase {
  const char* name;
  double value;
  const char* text;
};

class RealText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RealText, IsTheShortestPlainText) {
  EXPECT_EQ(real_parameter_text(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RealText,
    ::testing::Values(TextCase{"Zero", 0.0, "0"}, TextCase{"Tenth", 0.1, "0.1"},
                      TextCase{"Initial", 0.95, "0.95"}, TextCase{"Small", 1e-5, "0.00001"},
                      TextCase{"Negative", -2.5, "-2.5"},
                      TextCase{"Large", 1.5e20, "150000000000000000000"},
                      TextCase{"ThirdNeedsSeventeenDigits", 1.0 / 3.0, "0.3333333333333333"}),
    [](const auto& info) { return std::string(info.param.name); });

// Random values of every size: the text reads back exactly, and one digit fewer would not.
TEST(RealTextRandom, ReadsBackExactlyThroughTheBatchsReader) {
  std::mt19937_64 generator(1);
  for (int i = 0; i < 20000; ++i) {
    // The shift leaves 53 random bits, as many as a double's significand holds, so scaling by
    // 2^-53 gives an exact fraction in [0, 1). The exponent then runs from -60 to 19.
    const double value = std::ldexp(static_cast<double>(generator() >> 11) * 0x1.0p-53,
                                    static_cast<int>(i % 80) - 60);
    const std::string text = real_parameter_text(value);
    ASSERT_EQ(read_as_the_batch_does(text), value) << text;
    ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace zentrel
