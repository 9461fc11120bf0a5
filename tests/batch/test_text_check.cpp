// The check of the nine texts before a batch: a warning for each text read as 0, and the count
// of the parameters read, in the batch's reading order, before a text too large to store.

#include "batch/text_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zentrel {
namespace {

struct CheckCase {
  const char* name;
  std::vector<std::pair<Parameter, std::string>> texts;  // the rest at their initial texts
  int read;
  std::string warnings;
};

class ParameterTextCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ParameterTextCheck, WarnsAndCountsAsTheBatchReads) {
  ParameterTexts texts = initial_parameter_texts();
  for (const auto& [parameter, text] : GetParam().texts) texts[parameter] = text;
  std::FILE* warnings = std::tmpfile();
  ASSERT_NE(warnings, nullptr);
  EXPECT_EQ(check_parameter_texts(texts, warnings), GetParam().read);
  std::rewind(warnings);
  std::string written;
  for (int c = std::fgetc(warnings); c != EOF; c = std::fgetc(warnings))
    written += static_cast<char>(c);
  std::fclose(warnings);
  EXPECT_EQ(written, GetParam().warnings);
}

// The reading order: N_INI, REP_PROB, SURV_PROB, MAX_AGE, N_SIM, ALPHAS, BETAS, ALPHAR, BETAR.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParameterTextCheck,
    ::testing::Values(CheckCase{"initial_texts", {}, 9, ""},
                      CheckCase{
                          "unreadable_text",
                          {{Parameter::MAX_AGE, "1.5"}},
                          9,
                          "zentrel-batch: warning: --max-age \"1.5\" cannot be read; 0 is used\n"},
                      CheckCase{"too_large_second", {{Parameter::REP_PROB, "1e309"}}, 1, ""},
                      // The warning of a text before the stop is written; none of a text after it.
                      CheckCase{"warning_then_stop",
                                {{Parameter::N_INI, ""}, {Parameter::BETAR, "1e99999"}},
                                8,
                                "zentrel-batch: warning: --n-ini \"\" cannot be read; 0 is used\n"},
                      CheckCase{"stop_before_a_warning",
                                {{Parameter::SURV_PROB, "1e309"}, {Parameter::ALPHAR, "x"}},
                                2,
                                ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
