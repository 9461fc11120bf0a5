// A probability strictly between 0 and 1, as --risk takes it: a plain decimal number only.

#include "decimal/decimal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrel {
namespace {

struct ProbabilityCase {
  const char* name;
  std::string text;
  // Empty when the text must be refused.
  std::optional<double> value;
};

class OpenProbability : public ::testing::TestWithParam<ProbabilityCase> {};

TEST_P(OpenProbability, IsADecimalNumberAboveZeroAndBelowOne) {
  // The doubles must be equal exactly, so 5e-2 has to round to the same double as the literal
  // 0.05.
  EXPECT_EQ(read_open_probability(GetParam().text), GetParam().value);
}

// The bounds hold for the double, not only for the text: 0.99999999999999999999 is below one but
// rounds to 1, and 1e-400 is above zero but rounds to 0, so both are refused. The hexadecimal
// 0x0.8p0 equals 0.5, yet its notation rules it out.
INSTANTIATE_TEST_SUITE_P(
    Texts, OpenProbability,
    ::testing::Values(
        ProbabilityCase{"plain", "0.05", 0.05}, ProbabilityCase{"exponent", "5e-2", 0.05},
        ProbabilityCase{"no_leading_zero", ".5", 0.5}, ProbabilityCase{"zero", "0", std::nullopt},
        ProbabilityCase{"zero_written_long", "0.000e5", std::nullopt},
        ProbabilityCase{"one", "1", std::nullopt},
        ProbabilityCase{"rounds_to_one", "0.99999999999999999999", std::nullopt},
        ProbabilityCase{"below_every_double", "1e-400", std::nullopt},
        ProbabilityCase{"negative", "-0.5", std::nullopt},
        ProbabilityCase{"hexadecimal", "0x0.8p0", std::nullopt},
        ProbabilityCase{"not_a_number", "nan", std::nullopt},
        ProbabilityCase{"blank", " 0.5", std::nullopt}, ProbabilityCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
