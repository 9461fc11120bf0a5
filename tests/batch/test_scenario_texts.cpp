#include "batch/scenario_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrel {
namespace {

const ScenarioParameterDescription& described(ScenarioParameter parameter) {
  for (const ScenarioParameterDescription& description : kScenario)
    if (description.parameter == parameter) return description;
  ADD_FAILURE() << "not in the table";
  return kScenario.front();
}

struct TextCase {
  const char* name;
  ScenarioParameter parameter;
  const char* text;
  const char* value;  // as scenario_value writes it back; null when refused
};

using enum ScenarioParameter;

const TextCase kTextCases[] = {
    {"Deviation", EV_SMAX, "0.05", "0.05"},
    {"DeviationZero", EV_RMAX, "0", "0"},
    {"DeviationNegative", EV_RMAX, "-0.1", nullptr},
    {"DeviationNotANumber", EV_SMAX, "abc", nullptr},
    {"DeviationWithTrailingText", EV_SMAX, "0.1x", nullptr},
    {"DeviationEmpty", EV_SMAX, "", nullptr},
    {"CorrelationAtMinusOne", EV_CORRELATION, "-1", "-1"},
    {"CorrelationPastOne", EV_CORRELATION, "1.01", nullptr},
    {"ProbabilityOne", CATASTROPHE_P, "1", "1"},
    {"ProbabilityNegative", CATASTROPHE_P, "-0.01", nullptr},
    {"ProbabilityPastOne", CATASTROPHE_P, "1.5", nullptr},
    {"FactorZero", CATASTROPHE_S, "0", "0"},
    {"FactorAboveOne", CATASTROPHE_R, "1.5", "1.5"},
    {"FactorNegative", CATASTROPHE_S, "-0.5", nullptr},
    {"YearsInSteps", HARVEST_YEARS, "10-50/10", "10-50/10"},
    {"YearsList", SUPPLEMENT_YEARS, "3,7", "3,7"},
    {"YearsNone", HARVEST_YEARS, "none", "none"},
    {"YearsPastTheRun", HARVEST_YEARS, "90-101", nullptr},
    {"YearsUnreadable", SUPPLEMENT_YEARS, "ten", nullptr},
    {"YearsEmpty", SUPPLEMENT_YEARS, "", nullptr},
    {"Count", HARVEST_FEMALES, "12", "12"},
    {"CountZero", SUPPLEMENT_MALES, "0", "0"},
    {"CountNegative", HARVEST_MALES, "-1", nullptr},
    {"CountNotWhole", SUPPLEMENT_FEMALES, "1.5", nullptr},
    {"CountPast32Bits", HARVEST_FEMALES, "2147483648", nullptr},
    {"Age", SUPPLEMENT_AGE, "0", "0"},
    {"AgeAtItsLimit", SUPPLEMENT_AGE, "1000", "1000"},
    {"AgePastItsLimit", SUPPLEMENT_AGE, "1001", nullptr},
};

class ScenarioText : public ::testing::TestWithParam<TextCase> {};

// A text reads into its value, or is refused with a message that starts with its option and
// leaves the settings as they were.
TEST_P(ScenarioText, ReadsOrIsRefusedNamingTheOption) {
  const TextCase& c = GetParam();
  const ScenarioParameterDescription& description = described(c.parameter);
  ScenarioSettings settings;
  const auto refusal = read_scenario_text(settings, description, c.text);
  if (c.value == nullptr) {
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->rfind("--" + std::string(description.option), 0), 0u) << *refusal;
    EXPECT_EQ(settings, ScenarioSettings{});
  } else {
    ASSERT_FALSE(refusal) << *refusal;
    EXPECT_EQ(scenario_value(settings, c.parameter).text, c.value);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScenarioText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return info.param.name; });

// Every parameter's off text reads into the default value, from a setting that is not off, and
// the default value writes back as the off text: the table and the settings agree on "off".
TEST(ScenarioTable, OffTextsAreTheDefaults) {
  ScenarioSettings busy;
  busy.ev_smax = busy.ev_rmax = 0.1;
  busy.ev_correlation = 0.5;
  busy.catastrophe_p = 0.5;
  busy.catastrophe_s = busy.catastrophe_r = 0.5;
  busy.harvest_years.add(3);
  busy.supplement_years.add(4);
  busy.harvest_females = busy.harvest_males = 2;
  busy.supplement_females = busy.supplement_males = 2;
  busy.supplement_age = 7;
  for (const ScenarioParameterDescription& description : kScenario) {
    ScenarioSettings settings = busy;
    ASSERT_FALSE(read_scenario_text(settings, description, description.off_text));
    EXPECT_EQ(scenario_value(settings, description.parameter).text, description.off_text)
        << description.option;
    EXPECT_EQ(scenario_value(ScenarioSettings{}, description.parameter).text, description.off_text)
        << description.option;
  }
}

// Each option's field of the settings, named by hand, as text.
std::string field_text(const ScenarioSettings& s, std::string_view option) {
  const auto real = [](double value) { return std::to_string(value); };
  const auto years = [](const YearSet& set) {
    return set.empty() ? std::string("none") : set.text();
  };
  if (option == "ev-smax") return real(s.ev_smax);
  if (option == "ev-rmax") return real(s.ev_rmax);
  if (option == "ev-correlation") return real(s.ev_correlation);
  if (option == "catastrophe-p") return real(s.catastrophe_p);
  if (option == "catastrophe-s") return real(s.catastrophe_s);
  if (option == "catastrophe-r") return real(s.catastrophe_r);
  if (option == "harvest-years") return years(s.harvest_years);
  if (option == "harvest-females") return std::to_string(s.harvest_females);
  if (option == "harvest-males") return std::to_string(s.harvest_males);
  if (option == "supplement-years") return years(s.supplement_years);
  if (option == "supplement-females") return std::to_string(s.supplement_females);
  if (option == "supplement-males") return std::to_string(s.supplement_males);
  if (option == "supplement-age") return std::to_string(s.supplement_age);
  ADD_FAILURE() << "--" << option << " has no field named in this test";
  return "";
}

// A text given for one parameter reaches that parameter's own field and no other.
TEST(ScenarioTable, EveryParameterSetsItsOwnField) {
  const auto text_of_kind = [](ScenarioKind kind) {
    switch (kind) {
      case ScenarioKind::kDeviation:
        return "0.05";
      case ScenarioKind::kCorrelation:
        return "0.5";
      case ScenarioKind::kProbability:
      case ScenarioKind::kFactor:
        return "0.25";
      case ScenarioKind::kYears:
        return "7";
      case ScenarioKind::kCount:
        return "5";
      case ScenarioKind::kAge:
        return "6";
    }
    return "";
  };
  for (const ScenarioParameterDescription& set : kScenario) {
    ScenarioSettings settings;
    const std::string text = text_of_kind(set.kind);
    ASSERT_NE(text, set.off_text) << set.option;
    ASSERT_FALSE(read_scenario_text(settings, set, text)) << set.option;
    for (const ScenarioParameterDescription& other : kScenario) {
      EXPECT_EQ(field_text(settings, other.option) != field_text(ScenarioSettings{}, other.option),
                &other == &set)
          << "--" << set.option << " " << text << ", the field of --" << other.option;
    }
    EXPECT_EQ(scenario_value(settings, set.parameter).text, text) << set.option;
  }
}

// Options and columns are unique and spelled as the nine's are: options with '-', columns
// with '_'.
TEST(ScenarioTable, OptionsAndColumnsMatch) {
  for (std::size_t i = 0; i < kScenario.size(); ++i) {
    std::string column(kScenario[i].option);
    for (char& c : column)
      if (c == '-') c = '_';
    EXPECT_EQ(kScenario[i].column, column);
    EXPECT_EQ(static_cast<std::size_t>(kScenario[i].parameter), i);
  }
}

}  // namespace
}  // namespace zentrel
