/*
 * Checks the table of study inputs, the sets built from one list of texts for each input, and the
 * splitting of a list of year lists. The set tests start from one text for every input and replace
 * the lists they name, so the number of sets is the product of the replaced lists' sizes. A set's
 * parameters and its scenario are held in two separate lists and belong together by index. The
 * limit tests expect a StudyInputError.
 */
#include "study_input/study_sets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/study_input_error.h"

namespace zentrel {
namespace {

using ::testing::HasSubstr;

// Finds an input by option or column name. The name must be in the table, as the result is
// dereferenced. The reference points into the table itself, which values_with needs to work out an
// index from its address.
const StudyInput& input(std::string_view name) {
  const StudyInput* found = find_study_input(name);
  EXPECT_NE(found, nullptr) << name;
  return *found;
}

// Every input at one value (its initial or off text), but those given.
InputValues values_with(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& given) {
  InputValues values;
  const SetTexts defaults;
  for (std::size_t i = 0; i < kStudyInputCount; ++i) values[i] = {defaults[study_inputs()[i]]};
  // The distance from the start of the table is the input's index, 0 for n-ini, and the values are
  // held in the same order. A name given twice keeps its later list.
  for (const auto& [name, list] : given) values[&input(name) - study_inputs().data()] = list;
  return values;
}

TEST(StudyInputs, NameTheNineThenTheScenarioByOptionOrColumnInAnyCase) {
  // The nine parameters fill places 0 to 8, and the other 29 inputs follow from place 9.
  ASSERT_EQ(study_inputs().size(), 38u);
  EXPECT_EQ(study_inputs()[0].option, "n-ini");
  EXPECT_EQ(study_inputs()[8].option, "n-sim");
  EXPECT_EQ(study_inputs()[9].option, "ev-smax");
  EXPECT_EQ(input("HARVEST_YEARS").kind, InputKind::kList);
  EXPECT_EQ(input("supplement-age").kind, InputKind::kInteger);
  EXPECT_EQ(input("Catastrophe_P").kind, InputKind::kReal);
  EXPECT_EQ(input("SEX_RATIO").kind, InputKind::kReal);
  EXPECT_EQ(input("K").kind, InputKind::kInteger);
  EXPECT_EQ(input("breeding_age_males").kind, InputKind::kInteger);
  EXPECT_EQ(input("YEARS").kind, InputKind::kInteger);
  EXPECT_EQ(input("Smax_Females").kind, InputKind::kList);
  // Litter sizes and mating systems are listed with ';' as year lists are.
  EXPECT_EQ(input("litter").kind, InputKind::kList);
  EXPECT_EQ(input("MATING").kind, InputKind::kList);
  EXPECT_EQ(input("males_breeding").kind, InputKind::kReal);
  EXPECT_EQ(input("Initial_Ages").kind, InputKind::kList);  // a text: alternatives with ';'
  // The start of a longer name, such as harvest-years, is not enough for a match.
  EXPECT_EQ(find_study_input("harvest"), nullptr);
}

TEST(StudySets, TheScenarioVariesInsideTheNineTheLastFastest) {
  const StudySets sets = cartesian_study_sets(values_with({{"smax", {"0.9", "0.95"}},
                                                           {"catastrophe-p", {"0", "0.1"}},
                                                           {"harvest-years", {"none", "1,5-7"}}}),
                                              true);
  // 2 * 2 * 2 = 8, with one scenario for each set.
  ASSERT_EQ(sets.sets.size(), 8u);
  ASSERT_EQ(sets.scenarios.size(), 8u);
  const auto p = scenario_index("catastrophe_p");
  const auto years = scenario_index("harvest_years");
  // The year lists change with every set, the probability with every second, and smax once, at the
  // fifth.
  const std::vector<std::tuple<std::string, std::string, std::string>> expected = {
      {"0.9", "0", "none"},    {"0.9", "0", "1,5-7"},   {"0.9", "0.1", "none"},
      {"0.9", "0.1", "1,5-7"}, {"0.95", "0", "none"},   {"0.95", "0", "1,5-7"},
      {"0.95", "0.1", "none"}, {"0.95", "0.1", "1,5-7"}};
  for (std::size_t s = 0; s < expected.size(); ++s)
    EXPECT_EQ(std::make_tuple(sets.sets[s][Parameter::SURV_PROB], sets.scenarios[s][p],
                              sets.scenarios[s][years]),
              expected[s])
        << "set " << s + 1;
}

TEST(StudySets, WithoutTheScenarioKeepsOnlyTheNine) {
  const StudySets sets = cartesian_study_sets(values_with({{"rmax", {"0.5", "0.6"}}}), false);
  EXPECT_EQ(sets.sets.size(), 2u);
  // Left empty, not filled with off texts for each set.
  EXPECT_TRUE(sets.scenarios.empty());
}

TEST(StudySets, CountsTheScenarioListsAgainstTheLimitBeforeBuilding) {
  try {
    // The nine alone would give 2 sets, within the limit of 5. Only with the three scenario values
    // does the count reach 2 * 3 = 6.
    cartesian_study_sets(
        values_with({{"smax", {"0.9", "0.95"}}, {"catastrophe-s", {"0", "0.5", "1"}}}), true, 5);
    FAIL() << "no refusal";
  } catch (const StudyInputError& error) {
    EXPECT_THAT(error.what(), HasSubstr("the study has 6 parameter sets"));
  }
}

TEST(YearListValues, SplitsAtSemicolonsKeepingCommasAndRefusesEmptyItems) {
  EXPECT_EQ(year_list_values("harvest-years", "none;1,5-7;10-50/5", 10),
            (std::vector<std::string>{"none", "1,5-7", "10-50/5"}));
  // The semicolon at the end opens a second item, which is empty.
  EXPECT_THROW(year_list_values("harvest-years", "10;", 10), StudyInputError);
  // Three items against a limit of 2.
  EXPECT_THROW(year_list_values("harvest-years", "1;2;3", 2), StudyInputError);
}

}  // namespace
}  // namespace zentrel
