// The warnings a study gives before it starts: one per parameter and text its batches will read
// as 0 or stop at, and none for the texts a batch never reads.

#include "study/set_text_warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrel {
namespace {

ParameterTexts with(std::vector<std::pair<Parameter, std::string>> changes) {
  ParameterTexts texts = initial_parameter_texts();
  for (auto& [parameter, text] : changes) texts[parameter] = text;
  return texts;
}

std::string zero(const char* option, const char* text) {
  return std::string("zentrel-study: warning: --") + option + " \"" + text +
         "\" cannot be read; 0 is used";
}

std::string too_large(const char* option, const char* text) {
  return std::string("zentrel-study: warning: --") + option + " \"" + text +
         "\" is too large to store; the batches of the sets with it end with the error "
         "\"Floating point overflow\"";
}

std::string above_one(const char* option, const char* text) {
  return std::string("zentrel-study: warning: --") + option + " " + text +
         " is above 1, the largest probability";
}

struct WarningsCase {
  const char* name;
  std::vector<ParameterTexts> sets;
  std::vector<std::string> warnings;
};

class SetTextWarnings : public ::testing::TestWithParam<WarningsCase> {};

TEST_P(SetTextWarnings, OncePerParameterAndText) {
  EXPECT_EQ(set_text_warnings(GetParam().sets, "zentrel-study"), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, SetTextWarnings,
    ::testing::Values(
        WarningsCase{"readable", {with({}), with({{Parameter::REP_PROB, "0.5"}})}, {}},
        WarningsCase{"no_sets", {}, {}},
        WarningsCase{"same_text_in_every_set",
                     std::vector<ParameterTexts>(1000, with({{Parameter::N_SIM, "1000000000000"}})),
                     {zero("n-sim", "1000000000000")}},
        WarningsCase{"same_text_again_after_another",
                     {with({{Parameter::REP_PROB, "<script>"}}), with({{Parameter::REP_PROB, "x"}}),
                      with({{Parameter::REP_PROB, "<script>"}})},
                     {zero("rmax", "<script>"), zero("rmax", "x")}},
        WarningsCase{"same_text_in_two_parameters",
                     {with({{Parameter::ALPHAS, "a"}, {Parameter::BETAS, "a"}})},
                     {zero("alpha-s", "a"), zero("beta-s", "a")}},
        WarningsCase{"control_byte_escaped",
                     {with({{Parameter::SURV_PROB, "0.9\x07"}})},
                     {zero("smax", "0.9\\x07")}},
        // The batch reads rmax before smax: a set whose rmax stops it never reads its smax, and
        // the next set, which does, gets the warning.
        WarningsCase{"texts_after_a_stop_unread",
                     {with({{Parameter::REP_PROB, "1e309"}, {Parameter::SURV_PROB, "y"}}),
                      with({{Parameter::REP_PROB, "1e309"}, {Parameter::SURV_PROB, "y"}}),
                      with({{Parameter::SURV_PROB, "y"}})},
                     {too_large("rmax", "1e309"), zero("smax", "y")}},
        // n-ini is read first: its warning comes before the stop's in the same set.
        WarningsCase{"reading_order",
                     {with({{Parameter::BETAR, "z"}, {Parameter::N_INI, "q"}}),
                      with({{Parameter::N_INI, "q"}, {Parameter::REP_PROB, "1e400"}})},
                     {zero("n-ini", "q"), zero("beta-r", "z"), too_large("rmax", "1e400")}},
        // SMAX and RMAX are probabilities; the model takes more than 1, but not silently.
        WarningsCase{"probabilities_above_one",
                     {with({{Parameter::SURV_PROB, "1"}, {Parameter::REP_PROB, "1.0000001"}}),
                      with({{Parameter::SURV_PROB, "95"}, {Parameter::ALPHAS, "2"}})},
                     {above_one("rmax", "1.0000001"), above_one("smax", "95")}},
        // An interval's draws differ in every set: the first above 1 is told, not each.
        WarningsCase{
            "once_per_parameter_above_one",
            {with({{Parameter::SURV_PROB, "1.01"}}), with({{Parameter::SURV_PROB, "1.02"}}),
             with({{Parameter::SURV_PROB, "1.01"}})},
            {above_one("smax", "1.01")}},
        // A whole number, not a probability; and 1 + 1e-17 is stored as 1.
        WarningsCase{
            "not_above_one",
            {with({{Parameter::N_INI, "95"}, {Parameter::SURV_PROB, "1.00000000000000001"}})},
            {}}),
    [](const ::testing::TestParamInfo<WarningsCase>& info) {
      return std::string(info.param.name);
    });

// The texts as the options gave them: "--smax 0,95" is the two sets 0 and 95.
TEST(SetTextWarnings, APossibleDecimalCommaIsNamed) {
  const ParameterTexts options =
      with({{Parameter::SURV_PROB, "0,95"}, {Parameter::REP_PROB, "1.5"}});
  EXPECT_EQ(
      set_text_warnings({with({{Parameter::SURV_PROB, "0"}, {Parameter::REP_PROB, "1.5"}}),
                         with({{Parameter::SURV_PROB, "95"}, {Parameter::REP_PROB, "1.5"}})},
                        "zentrel-study", &options),
      std::vector<std::string>(
          {above_one("rmax", "1.5"),
           above_one("smax", "95") + "; a comma separates list items; write 0.95 with a point"}));
}

struct HintCase {
  const char* name;
  const char* list;
  const char* item;
  const char* hint;
};

class CommaHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(CommaHint, ReconstructsTheDecimalOnlyWhenTheListReadsAsOne) {
  EXPECT_EQ(comma_hint(GetParam().list, GetParam().item), GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CommaHint,
    ::testing::Values(HintCase{"decimal_comma", "0,95", "95",
                               "; a comma separates list items; write 0.95 with a point"},
                      HintCase{"leading_zeros_kept", "0,05", "05",
                               "; a comma separates list items; write 0.05 with a point"},
                      HintCase{"whole_part_one", "1,5", "5",
                               "; a comma separates list items; write 1.5 with a point"},
                      HintCase{"three_items", "0,9,95", "95",
                               "; a comma separates list items; write decimals with a point"},
                      HintCase{"first_not_whole", "0.9,95", "95",
                               "; a comma separates list items; write decimals with a point"},
                      HintCase{"first_item_itself", "95,0", "95",
                               "; a comma separates list items; write decimals with a point"},
                      HintCase{"no_list", "95", "95", ""},
                      HintCase{"not_an_item", "0,95", "1.5", ""}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
