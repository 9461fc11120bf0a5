// The batch's reading of a text, known before it runs: read, read as 0, or too large to store;
// and the warnings the commands give for the last two.

#include "batch/text_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrel {
namespace {

using Kind = TextReading::Kind;

// The parameter matters as much as the text: "1.5" is a readable real, but gives 0 for MAX_AGE,
// which takes whole numbers.
struct ReadingCase {
  const char* name;
  Parameter parameter;
  std::string text;
  Kind kind;
};

class ReadAsBatch : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadAsBatch, KnowsWhatTheBatchWillDo) {
  const TextReading reading = read_as_batch(GetParam().parameter, GetParam().text);
  EXPECT_EQ(reading.kind, GetParam().kind);
  // The error text comes with kStops alone, so a missing message and a stray one both fail.
  EXPECT_EQ(reading.error.empty(), GetParam().kind != Kind::kStops);
}

// Too large means different things for the two number types. A whole number past 32 bits, such as
// 1000000000000, counts as 0, while a real past binary64 stops the batch: 1e308 is below the
// largest value of about 1.8e308 and is read, 1e309 is above it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadAsBatch,
    ::testing::Values(ReadingCase{"real", Parameter::REP_PROB, "0.9", Kind::kRead},
                      ReadingCase{"whole", Parameter::N_INI, "30", Kind::kRead},
                      ReadingCase{"largest_32_bit", Parameter::N_SIM, "2147483647", Kind::kRead},
                      ReadingCase{"hexadecimal", Parameter::N_INI, "0x10", Kind::kRead},
                      ReadingCase{"largest_binary64_order", Parameter::BETAS, "1e308", Kind::kRead},
                      ReadingCase{"markup", Parameter::REP_PROB, "<script>", Kind::kZero},
                      ReadingCase{"control_byte", Parameter::SURV_PROB, "0.9\x01", Kind::kZero},
                      ReadingCase{"empty", Parameter::ALPHAR, "", Kind::kZero},
                      ReadingCase{"fraction_for_whole", Parameter::MAX_AGE, "1.5", Kind::kZero},
                      ReadingCase{"past_32_bit", Parameter::N_SIM, "1000000000000", Kind::kZero},
                      ReadingCase{"past_binary64", Parameter::REP_PROB, "1e309", Kind::kStops},
                      ReadingCase{"past_extended", Parameter::BETAR, "1e99999", Kind::kStops}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

TEST(TextWarnings, SayWhatTheBatchDoes) {
  // The warning names the option the user typed, --n-sim, not the parameter's own name, and quotes
  // the text so that an empty one can be seen.
  EXPECT_EQ(zero_text_warning("zentrel-study", Parameter::N_SIM, "<script>"),
            "zentrel-study: warning: --n-sim \"<script>\" cannot be read; 0 is used");
  // The error text is passed in by the caller and quoted at the end, so the warning announces the
  // very message the batch will end with.
  EXPECT_EQ(stopping_text_warning("zentrel-study", Parameter::REP_PROB, "1e309",
                                  "Floating point overflow"),
            "zentrel-study: warning: --rmax \"1e309\" is too large to store; the batches of the "
            "sets with it end with the error \"Floating point overflow\"");
}

TEST(TextWarnings, NameAProbabilityAboveOne) {
  // This text could be read as a number, so it stands without the quotes the other warnings use.
  EXPECT_EQ(above_one_warning("zentrel-study", Parameter::SURV_PROB, "1.5"),
            "zentrel-study: warning: --smax 1.5 is above 1, the largest probability");
}

struct AboveOneCase {
  const char* name;
  Parameter parameter;
  const char* text;
  // True when the warning is due, which depends on the stored value and not on the typed digits.
  bool above;
};

class ProbabilityAboveOne : public ::testing::TestWithParam<AboveOneCase> {};

TEST_P(ProbabilityAboveOne, OnlyForSmaxAndRmaxReadAboveOne) {
  // The reading is made by read_as_batch, so the comparison with 1 sees the value the batch would
  // use, rounding included.
  const TextReading reading = read_as_batch(GetParam().parameter, GetParam().text);
  EXPECT_EQ(probability_above_one(GetParam().parameter, reading), GetParam().above);
}

// 1.00000000000000001 is 1e-17 above 1, far less than the step of about 2.2e-16 between 1 and the
// next binary64 value, so it is stored as 1 and not reported. "1,5" cannot be read and counts as
// 0. BETAS at 1.5 and N_INI at 30 are above 1 but are no probabilities.
INSTANTIATE_TEST_SUITE_P(
    Texts, ProbabilityAboveOne,
    ::testing::Values(AboveOneCase{"smax_one", Parameter::SURV_PROB, "1", false},
                      AboveOneCase{"smax_ninety_five", Parameter::SURV_PROB, "95", true},
                      AboveOneCase{"rmax_just_above", Parameter::REP_PROB, "1.000001", true},
                      AboveOneCase{"rmax_stored_as_one", Parameter::REP_PROB, "1.00000000000000001",
                                   false},
                      AboveOneCase{"unreadable_is_zero", Parameter::SURV_PROB, "1,5", false},
                      AboveOneCase{"not_a_probability", Parameter::BETAS, "1.5", false},
                      AboveOneCase{"whole_parameter", Parameter::N_INI, "30", false}),
    [](const ::testing::TestParamInfo<AboveOneCase>& info) {
      return std::string(info.param.name);
    });

TEST(TextWarnings, QuoteAnExcerptMadePrintable) {
  const std::string warning =
      zero_text_warning("zentrel-batch", Parameter::ALPHAS, "\x1b[2J" + std::string(1000, 'x'));
  // The excerpt keeps the first 80 characters of the text: 4 of the escape sequence and 76 of the
  // 1000 x's. The escape byte counts as one although it is shown as four characters. The bytes e2
  // 80 a6 are the UTF-8 ellipsis that marks the cut.
  EXPECT_EQ(warning, "zentrel-batch: warning: --alpha-s \"\\x1b[2J" + std::string(76, 'x') +
                         "\xe2\x80\xa6\" cannot be read; 0 is used");
}

}  // namespace
}  // namespace zentrel
