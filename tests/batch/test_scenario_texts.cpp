/*
 * Checks the table of scenario options, kScenario, against the settings its texts are read into
 * and written from. A text goes through read_scenario_text into a ScenarioSettings, and
 * scenario_value turns the settings back into text, so a case can compare what comes out with what
 * went in. The table tests walk kScenario itself, so an entry added there is tested at once, but
 * it needs a branch in field_text and a text for its kind. field_text reads the fields without
 * scenario_value, so a mix-up shared by reader and writer still shows.
 */
#include "batch/scenario_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrel {
namespace {

// Returns a reference into the table. An unknown column marks the running test as failed, and the
// first entry then stands in so that the caller still gets a valid reference.
const InputDescription& described(std::string_view column) {
  for (const InputDescription& description : kScenario)
    if (description.column == column) return description;
  // ADD_FAILURE does not leave the function, and a fatal ASSERT could not be used in one that
  // returns a value.
  ADD_FAILURE() << "not in the table";
  return kScenario.front();
}

struct TextCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* column;
  const char* text;
  const char* value;  // as scenario_value writes it back; null when refused
};

// Limits are tried from both sides where it matters: supplement_age takes 1000 and refuses 1001,
// and 2147483648 is one more than a signed 32-bit count can hold.
const TextCase kTextCases[] = {
    {"Deviation", "ev_smax", "0.05", "0.05"},
    {"DeviationZero", "ev_rmax", "0", "0"},
    {"DeviationNegative", "ev_rmax", "-0.1", nullptr},
    {"DeviationNotANumber", "ev_smax", "abc", nullptr},
    {"DeviationWithTrailingText", "ev_smax", "0.1x", nullptr},
    {"DeviationEmpty", "ev_smax", "", nullptr},
    {"CorrelationAtMinusOne", "ev_correlation", "-1", "-1"},
    {"CorrelationPastOne", "ev_correlation", "1.01", nullptr},
    {"ProbabilityOne", "catastrophe_p", "1", "1"},
    {"ProbabilityNegative", "catastrophe_p", "-0.01", nullptr},
    {"ProbabilityPastOne", "catastrophe_p", "1.5", nullptr},
    {"FactorZero", "catastrophe_s", "0", "0"},
    {"FactorAboveOne", "catastrophe_r", "1.5", "1.5"},
    {"FactorNegative", "catastrophe_s", "-0.5", nullptr},
    {"YearsInSteps", "harvest_years", "10-50/10", "10-50/10"},
    {"YearsList", "supplement_years", "3,7", "3,7"},
    {"YearsNone", "harvest_years", "none", "none"},
    {"YearsPastTheLongestRun", "harvest_years", "990-1001", nullptr},
    // Past the default horizon the text still reads: the batch refuses it against its horizon.
    {"YearsPastTheDefaultRun", "harvest_years", "90-101", "90-101"},
    {"YearsUnreadable", "supplement_years", "ten", nullptr},
    {"YearsEmpty", "supplement_years", "", nullptr},
    {"Count", "harvest_females", "12", "12"},
    {"CountZero", "supplement_males", "0", "0"},
    {"CountNegative", "harvest_males", "-1", nullptr},
    {"CountNotWhole", "supplement_females", "1.5", nullptr},
    {"CountPast32Bits", "harvest_females", "2147483648", nullptr},
    {"Age", "supplement_age", "0", "0"},
    {"AgeAtItsLimit", "supplement_age", "1000", "1000"},
    {"AgePastItsLimit", "supplement_age", "1001", nullptr},
};

class ScenarioText : public ::testing::TestWithParam<TextCase> {};

// A text reads into its value, or is refused with a message that starts with its option and
// leaves the settings as they were.
TEST_P(ScenarioText, ReadsOrIsRefusedNamingTheOption) {
  const TextCase& c = GetParam();
  const InputDescription& description = described(c.column);
  ScenarioSettings settings;
  const auto refusal = read_scenario_text(settings, description, c.text);
  if (c.value == nullptr) {
    // ASSERT, not EXPECT, because the next line dereferences the refusal.
    ASSERT_TRUE(refusal);
    // rfind with position 0 can match only at the start of the message, so a result of 0 means the
    // message begins with the option.
    EXPECT_EQ(refusal->rfind("--" + std::string(description.option), 0), 0u) << *refusal;
    // The settings began at their defaults, so equality shows that no part of a refused text was
    // stored.
    EXPECT_EQ(settings, ScenarioSettings{});
  } else {
    ASSERT_FALSE(refusal) << *refusal;
    EXPECT_EQ(scenario_value(settings, description).text, c.value);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScenarioText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return info.param.name; });

// Every parameter's off text reads into the default value, from a setting that is not off, and
// the default value writes back as the off text: the table and the settings agree on "off".
TEST(ScenarioTable, OffTextsAreTheDefaults) {
  // For a field set here, a reader that reported success without storing anything would leave the
  // busy value behind and fail the write-back check.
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
  for (const InputDescription& description : kScenario) {
    // A fresh copy for each entry, so that a field reset by one entry is not already at its
    // default when another is tested.
    ScenarioSettings settings = busy;
    ASSERT_FALSE(read_scenario_text(settings, description, description.default_text));
    EXPECT_EQ(scenario_value(settings, description).text, description.default_text)
        << description.option;
    // Checks the writer on untouched defaults, apart from what the reader did.
    EXPECT_EQ(scenario_value(ScenarioSettings{}, description).text, description.default_text)
        << description.option;
  }
}

// Each option's field of the settings, named by hand, as text.
std::string field_text(const ScenarioSettings& s, std::string_view option) {
  // std::to_string keeps six decimals: 0.05 becomes "0.050000", and a smaller change than that
  // would not be seen.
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
  if (option == "sex-ratio") return real(s.sex_ratio);
  if (option == "breeding-age-females") return std::to_string(s.breeding_age_females);
  if (option == "breeding-age-males") return std::to_string(s.breeding_age_males);
  if (option == "litter") {
    std::string text;
    // Sizes and probabilities pair up by index, so "1:0.25,2:0.75" gives "1:0.250000,2:0.750000,".
    for (std::size_t k = 0; k < s.litter.sizes.size(); ++k)
      text += std::to_string(s.litter.sizes[k]) + ":" + real(s.litter.probabilities[k]) + ",";
    return text;
  }
  if (option == "mating") return std::to_string(s.polygyny);
  if (option == "males-breeding") return real(s.males_breeding);
  if (option == "initial-ages") return s.initial_ages.text;
  if (option == "k") return s.capacity == 0 ? std::string("none") : std::to_string(s.capacity);
  if (option == "years") return std::to_string(s.years);
  if (option == "genetics") return s.genetics != 0 ? std::string("yes") : std::string("no");
  if (option == "lethal-equivalents") return std::to_string(s.lethal_equivalents);
  if (option == "lethal-share") return std::to_string(s.lethal_share);
  if (option == "loci") return std::to_string(s.loci);
  // The lists have no fixed length; each rate ends with ';', so 0.5 and 0.75 give
  // "0.500000;0.750000;" and an empty list gives an empty text.
  const auto rates = [&real](const std::vector<double>& list) {
    std::string text;
    for (const double rate : list) text += real(rate) + ";";
    return text;
  };
  if (option == "smax-females") return rates(s.smax_females);
  if (option == "smax-males") return rates(s.smax_males);
  if (option == "rmax-by-age") return rates(s.rmax_by_age);
  // Without this failure, a missing option would compare as two equal empty texts whenever another
  // option is being set.
  ADD_FAILURE() << "--" << option << " has no field named in this test";
  return "";
}

// A text given for one parameter reaches that parameter's own field and no other.
TEST(ScenarioTable, EveryParameterSetsItsOwnField) {
  // Each text must be valid for its kind, differ from the default of every option of that kind,
  // and be spelled as scenario_value writes it, since the test below compares it unchanged.
  const auto text_of_kind = [](TextKind kind) {
    switch (kind) {
      case TextKind::kDeviation:
        return "0.05";
      case TextKind::kCorrelation:
        return "0.5";
      case TextKind::kProbability:
      case TextKind::kFactor:
        return "0.25";
      case TextKind::kYears:
        return "7";
      case TextKind::kRateList:
        return "0.5,0.75";
      case TextKind::kCount:
        return "5";
      case TextKind::kAge:
        return "6";
      case TextKind::kCeiling:
        return "400";
      case TextKind::kHorizon:
        return "30";
      case TextKind::kSwitch:
        return "yes";
      case TextKind::kLitter:
        return "1:0.25,2:0.75";
      case TextKind::kMating:
        return "polygyny:3";
      case TextKind::kStartAges:
        return "stable";
      case TextKind::kWhole:
      case TextKind::kReal:
        break;  // the nine's, not a force's
    }
    return "";
  };
  for (const InputDescription& set : kScenario) {
    ScenarioSettings settings;
    const std::string text = text_of_kind(set.kind);
    // A text equal to the default would leave the field as it was, and the check of the fields
    // could not tell whether it was stored.
    ASSERT_NE(text, set.default_text) << set.option;
    ASSERT_FALSE(read_scenario_text(settings, set, text)) << set.option;
    for (const InputDescription& other : kScenario) {
      // A field must differ from its default exactly when it belongs to the option set. Both loops
      // refer to elements of the same table, so comparing addresses tells whether they are at the
      // same entry. This catches a text that misses its own field as well as one that spills into
      // another.
      EXPECT_EQ(field_text(settings, other.option) != field_text(ScenarioSettings{}, other.option),
                &other == &set)
          << "--" << set.option << " " << text << ", the field of --" << other.option;
    }
    EXPECT_EQ(scenario_value(settings, set).text, text) << set.option;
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
    // Looking a column up must lead back to its own position. Two entries sharing a column would
    // get the same index and one would fail; as columns mirror options, this covers repeated
    // options too.
    EXPECT_EQ(scenario_index(kScenario[i].column), i);
    EXPECT_FALSE(kScenario[i].parameter) << kScenario[i].option;
  }
}

}  // namespace
}  // namespace zentrel

namespace zentrel {
namespace {

// The genetics switch shows as its force is: on when another genetics option turns it on, so a
// summary never says "genetics no" above the gene diversity it measured.
TEST(ScenarioValue, ASwitchIsOnWhenItsForceIs) {
  const InputDescription& genetics = kScenario[scenario_index("genetics")];
  ScenarioSettings settings;
  EXPECT_EQ(scenario_value(settings, genetics).text, "no");
  // Only loci is set; the genetics field keeps its default, so the "yes" comes from the other
  // option.
  settings.loci = 5;
  EXPECT_EQ(scenario_value(settings, genetics).text, "yes");
  // Clears loci, so that the last "yes" can come only from the switch itself.
  settings = ScenarioSettings{};
  settings.genetics = 1;
  EXPECT_EQ(scenario_value(settings, genetics).text, "yes");
}

}  // namespace
}  // namespace zentrel
