// What the refusals of a typed value say: the value as typed (never rounded onto an allowed one),
// an empty text or one with blanks in quotes, and never two spaces in a row. One table over the
// scenario's texts, the study's lists, ranges and intervals, each message written out by hand.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/study_input_error.h"
#include "batch/scenario_texts.h"
#include "study_input/lhs_sets.h"
#include "study_input/parameter_sets.h"
#include "study_input/parameter_values.h"
#include "study_input/study_sets.h"

namespace zentrel {
namespace {

// The message of reading `text` as the scenario option `option`, or "read".
std::string scenario_message(std::string_view option, std::string_view text) {
  for (const InputDescription& parameter : kScenario) {
    if (parameter.option != option) continue;
    ScenarioSettings settings;
    return read_scenario_text(settings, parameter, text).value_or("read");
  }
  return "no such option";
}

// The message of the StudyInputError `read` throws, or "read".
std::string thrown_message(const std::function<void()>& read) {
  try {
    read();
  } catch (const StudyInputError& error) {
    return error.what();
  }
  return "read";
}

std::string list_message(std::string_view option, std::string_view value) {
  return thrown_message([&] { parameter_values(option, value, false, kMaxSets); });
}

std::string year_lists_message(std::string_view value) {
  return thrown_message([&] { year_list_values("harvest-years", value, kMaxSets); });
}

std::string interval_message(std::string_view value) {
  return thrown_message([&] { read_interval("n-ini", value, true); });
}

struct MessageCase {
  const char* name;
  std::function<std::string()> message;
  std::string expected;
};

const MessageCase kCases[] = {
    // Values just outside their bounds: a six-digit rounding would show an allowed value.
    {"CorrelationJustAboveOne", [] { return scenario_message("ev-correlation", "1.0000001"); },
     "--ev-correlation: the correlation 1.0000001 must lie between -1 and 1"},
    {"CorrelationAsTypedWithItsZeros",
     [] { return scenario_message("ev-correlation", "-1.000000100"); },
     "--ev-correlation: the correlation -1.000000100 must lie between -1 and 1"},
    {"ProbabilityJustAboveOne", [] { return scenario_message("catastrophe-p", "1.0000000001"); },
     "--catastrophe-p: the probability 1.0000000001 must lie between 0 and 1"},
    {"FactorJustBelowZero", [] { return scenario_message("catastrophe-s", "-1e-9"); },
     "--catastrophe-s: the factor -1e-9 must not be below 0"},
    {"DeviationJustBelowZero", [] { return scenario_message("ev-rmax", "-0.0000001"); },
     "--ev-rmax: the standard deviation -0.0000001 must not be negative"},
    {"EmptyYearList", [] { return scenario_message("harvest-years", ""); },
     "--harvest-years \"\": no year given (at character 1)"},
    {"EmptyCount", [] { return scenario_message("harvest-females", ""); },
     "--harvest-females needs a whole number from 0 to 2147483647, not \"\""},
    {"EmptyReal", [] { return scenario_message("catastrophe-r", ""); },
     "--catastrophe-r needs a number, not \"\""},
    // The study's lists of year lists.
    {"EmptyListOfYearLists", [] { return year_lists_message(""); },
     "--harvest-years: the list \"\" is empty"},
    {"EmptyYearListInTheMiddle", [] { return year_lists_message("1;;2"); },
     "--harvest-years: the list 1;;2 has an empty item 2"},
    {"EmptyYearListAtTheEndOfAListWithBlanks", [] { return year_lists_message("1; 2;"); },
     "--harvest-years: the list \"1; 2;\" has an empty item 3"},
    // Lists and ranges of the parameters.
    {"EmptyListItem", [] { return list_message("n-ini", "1,,2"); },
     "--n-ini: the list 1,,2 has an empty item 2"},
    {"ListOfNothing", [] { return list_message("n-ini", ","); },
     "--n-ini: the list , has an empty item 1"},
    {"EmptyItemInAListWithBlanks", [] { return list_message("n-ini", "1, 2,"); },
     "--n-ini: the list \"1, 2,\" has an empty item 3"},
    {"OneColonWithBlanks", [] { return list_message("rmax", "0.1 :0.2"); },
     "--rmax: \"0.1 :0.2\" is neither a list of texts nor a range FROM:TO:STEP (a range has "
     "exactly two colons, and a list takes no ranges)"},
    {"RangeWithABlankStep", [] { return list_message("rmax", "0:1: 0.1"); },
     "--rmax: the range \"0:1: 0.1\" has a step that is not a decimal number: \" 0.1\""},
    {"RangeWithAnEmptyStart", [] { return list_message("rmax", ":1:0.1"); },
     "--rmax: the range :1:0.1 has an empty start"},
    {"RangeOfFractionsForAWholeNumber",
     [] { return thrown_message([] { parameter_values("n-ini", "1:2:0.5", true, kMaxSets); }); },
     "--n-ini: the range 1:2:0.5 gives 1.5, which is not a whole number"},
    // Intervals of a Latin hypercube.
    {"IntervalWithABlank", [] { return interval_message(" 1..5"); },
     "--n-ini: the interval \" 1..5\": \" 1\" is not a decimal number"},
    {"IntervalWithoutAStart", [] { return interval_message("..5"); },
     "--n-ini: the interval ..5: \"\" is not a decimal number"},
    {"IntervalWithoutASample", [] { return interval_without_sample("rmax", "0.1 .. 0.2"); },
     "--rmax: the interval \"0.1 .. 0.2\" needs --sample lhs:N"},
};

class TypedMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(TypedMessage, SaysWhatWasTyped) {
  const std::string message = GetParam().message();
  EXPECT_EQ(message, GetParam().expected);
  EXPECT_EQ(message.find("  "), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedMessage, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MessageCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace zentrel
