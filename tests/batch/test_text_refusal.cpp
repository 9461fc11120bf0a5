// What the refusal of a text the batch cannot read says was likely meant, worked out by hand for
// each kind of slip, and which text of the nine it names.

#include "batch/text_refusal.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zentrel {
namespace {

struct HintCase {
  const char* name;
  Parameter parameter;
  std::string text;
  std::string hint;
};

class UnreadableTextHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(UnreadableTextHint, SaysWhatWasLikelyMeant) {
  EXPECT_EQ(unreadable_text_hint(GetParam().parameter, GetParam().text), GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(
    Slips, UnreadableTextHint,
    ::testing::Values(
        HintCase{"DecimalComma", Parameter::SURV_PROB, "0,95", "a decimal comma? write 0.95"},
        HintCase{"DecimalCommaAboveOne", Parameter::BETAS, "1,5", "a decimal comma? write 1.5"},
        HintCase{"Percent", Parameter::SURV_PROB, "95%", "a percent? write 0.95"},
        HintCase{"PercentWithBlank", Parameter::REP_PROB, "12.5 %", "a percent? write 0.125"},
        HintCase{"SmallPercent", Parameter::REP_PROB, "5%", "a percent? write 0.05"},
        HintCase{"WholePercent", Parameter::REP_PROB, "100%", "a percent? write 1"},
        HintCase{"PercentOfACount", Parameter::N_INI, "50%", "a percent? write a whole number"},
        HintCase{"Unit", Parameter::N_INI, "30 animals", "a unit after the number? write 30"},
        HintCase{"UnitWithoutBlank", Parameter::MAX_AGE, "10y",
                 "a unit after the number? write 10"},
        HintCase{"FractionForACount", Parameter::N_INI, "25.5",
                 "a whole number is needed: write 25 or 26"},
        HintCase{"WholeRealForACount", Parameter::N_SIM, "1e3",
                 "a whole number is needed: write 1000"},
        HintCase{"CommaInACount", Parameter::N_INI, "25,5",
                 "a decimal comma? a whole number is needed: write 25 or 26"},
        HintCase{"ThousandsSeparator", Parameter::N_SIM, "1,000",
                 "a thousands separator? write 1000"},
        HintCase{"Empty", Parameter::SURV_PROB, "", "an empty text: write a number"},
        HintCase{"EmptyCount", Parameter::N_SIM, "", "an empty text: write a whole number"},
        HintCase{"Blanks", Parameter::N_INI, "   ", "an empty text: write a whole number"},
        HintCase{"NoNumber", Parameter::ALPHAS, "abc", "not a number"},
        HintCase{"NoWholeNumber", Parameter::MAX_AGE, "ten", "not a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnreadableTextRefusal, NamesTheOptionAndQuotesTheText) {
  EXPECT_EQ(unreadable_text_refusal("--smax", Parameter::SURV_PROB, "0,95"),
            "--smax \"0,95\": a decimal comma? write 0.95");
  // A control byte is shown escaped, so that the message cannot rewrite the terminal.
  EXPECT_EQ(unreadable_text_refusal("--smax", Parameter::SURV_PROB, "\x1b[2J"),
            "--smax \"\\x1b[2J\": not a number");
}

struct TextsCase {
  const char* name;
  std::vector<std::pair<Parameter, std::string>> texts;  // the rest at their initial texts
  std::optional<std::string> refusal;
};

class ParameterTextsRefusal : public ::testing::TestWithParam<TextsCase> {};

TEST_P(ParameterTextsRefusal, NamesTheFirstTextTheBatchWouldReadAsZero) {
  ParameterTexts texts = initial_parameter_texts();
  for (const auto& [parameter, text] : GetParam().texts) texts[parameter] = text;
  EXPECT_EQ(parameter_texts_refusal(texts), GetParam().refusal);
}

// The reading order: N_INI, REP_PROB, SURV_PROB, MAX_AGE, N_SIM, ALPHAS, BETAS, ALPHAR, BETAR.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParameterTextsRefusal,
    ::testing::Values(TextsCase{"InitialTexts", {}, std::nullopt},
                      TextsCase{"ReadableOddities",
                                {{Parameter::N_INI, "$1F"}, {Parameter::SURV_PROB, "1.5"}},
                                std::nullopt},
                      TextsCase{"FirstInReadingOrder",
                                {{Parameter::BETAR, "x"}, {Parameter::REP_PROB, "9%"}},
                                "--rmax \"9%\": a percent? write 0.09"},
                      // The batch stops at a value too large to store and reads no text after it.
                      TextsCase{"AfterAnOverflow",
                                {{Parameter::REP_PROB, "1e999"}, {Parameter::SURV_PROB, "0,9"}},
                                std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
