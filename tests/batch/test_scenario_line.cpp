/*
 * Checks how scenario settings are reported: as one summary line, as rows of parameters, as years
 * to mark and as table columns to show. The tests of the line, the rows and the years type options
 * as text, turn them into settings through settings_of and compare the result with literals. What
 * they share is the idea of an acting group: a group whose values change nothing is left out or
 * has no years, and one that acts is reported with all its parameters, the unset ones too. The
 * column test follows another rule and starts from the texts of a scenario that is off.
 */
#include "batch/scenario_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/scenario_texts.h"
#include "scenario/force.h"

namespace zentrel {
namespace {

using Options = std::vector<std::pair<std::string, std::string>>;  // option, text as typed

// The settings the options make, as the commands read them.
ScenarioSettings settings_of(const Options& options) {
  // Starts from settings that are off and reads the options in the order given. An option that
  // matches no entry of kScenario fails the test through found, since a misspelt one would
  // otherwise leave the settings off without a word.
  ScenarioSettings settings;
  for (const auto& [option, text] : options) {
    bool found = false;
    for (const InputDescription& description : kScenario) {
      if (description.option != option) continue;
      found = true;
      const auto refusal = read_scenario_text(settings, description, text);
      EXPECT_FALSE(refusal) << *refusal;
    }
    EXPECT_TRUE(found) << option;
  }
  return settings;
}

// One case is a list of sets, each a list of options. An empty list of sets and a list with one
// empty set are different cases, and both must give an empty line.
struct LineCase {
  const char* name;
  std::vector<Options> sets;
  const char* line;
};

// The expected lines show values as the program writes them, not as typed: the nine harvest years
// 10,15 to 50 come back as 10-50/5. Within a group that acts, parameters not given appear with
// their initial values, such as catastrophe-r 1 or supplement-age 3. With several sets, a value
// they do not share becomes the word varies: harvest years 10, 20 and 10 vary, while 3 females in
// each set stay 3.
const LineCase kLineCases[] = {
    {"NoSet", {}, ""},
    {"Off", {{}}, ""},
    // Values that need another to act leave the scenario off, and the line empty.
    {"FactorsWithoutCatastrophes", {{{"catastrophe-s", "0.5"}, {"catastrophe-r", "0"}}}, ""},
    {"CorrelationWithoutVariation", {{{"ev-correlation", "0.5"}}}, ""},
    {"HarvestYearsWithoutAnimals", {{{"harvest-years", "10-50/5"}}}, ""},
    {"HarvestAnimalsWithoutYears", {{{"harvest-females", "2"}}}, ""},
    {"SupplementAgeAlone", {{{"supplement-age", "5"}}}, ""},
    {"Variation", {{{"ev-smax", "0.05"}}}, "Scenario: ev-smax 0.05, ev-rmax 0, ev-correlation 0"},
    {"Catastrophes",
     {{{"catastrophe-p", "0.1"}, {"catastrophe-s", "0.5"}}},
     "Scenario: catastrophe-p 0.1, catastrophe-s 0.5, catastrophe-r 1"},
    {"Harvest",
     {{{"harvest-years", "10,15,20,25,30,35,40,45,50"}, {"harvest-males", "1"}}},
     "Scenario: harvest-years 10-50/5, harvest-females 0, harvest-males 1"},
    {"Supplement",
     {{{"supplement-years", "20"}, {"supplement-males", "5"}}},
     "Scenario: supplement-years 20, supplement-females 0, supplement-males 5, supplement-age 3"},
    {"EveryGroup",
     {{{"ev-smax", "0.05"},
       {"ev-rmax", "0.1"},
       {"ev-correlation", "0.5"},
       {"catastrophe-p", "0.1"},
       {"catastrophe-s", "0.5"},
       {"harvest-years", "10-50/5"},
       {"harvest-females", "2"},
       {"harvest-males", "1"},
       {"supplement-years", "20"},
       {"supplement-females", "5"},
       {"supplement-males", "5"}}},
     "Scenario: ev-smax 0.05, ev-rmax 0.1, ev-correlation 0.5; catastrophe-p 0.1, "
     "catastrophe-s 0.5, catastrophe-r 1; harvest-years 10-50/5, harvest-females 2, "
     "harvest-males 1; supplement-years 20, supplement-females 5, supplement-males 5, "
     "supplement-age 3"},
    {"SetsAllOff", {{}, {{"catastrophe-s", "0.5"}}}, ""},
    {"SetsAlike",
     {{{"catastrophe-p", "0.2"}}, {{"catastrophe-p", "0.2"}}},
     "Scenario: catastrophe-p 0.2, catastrophe-s 1, catastrophe-r 1"},
    // A group that acts in one set only: its switch varies, the rest are the sets' common value.
    {"SetsOneWithCatastrophes",
     {{}, {{"catastrophe-p", "0.1"}}},
     "Scenario: catastrophe-p varies, catastrophe-s 1, catastrophe-r 1"},
    {"SetsHarvestYearsDiffer",
     {{{"harvest-years", "10"}, {"harvest-females", "3"}},
      {{"harvest-years", "20"}, {"harvest-females", "3"}},
      {{"harvest-years", "10"}, {"harvest-females", "3"}}},
     "Scenario: harvest-years varies, harvest-females 3, harvest-males 0"},
    // A group that acts in no set is left out, however its values differ.
    {"SetsOffValueDiffers",
     {{{"ev-smax", "0.1"}, {"catastrophe-s", "0.5"}}, {{"ev-smax", "0.1"}}},
     "Scenario: ev-smax 0.1, ev-rmax 0, ev-correlation 0"},
};

class ScenarioLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScenarioLine, ListsTheActingGroups) {
  const LineCase& c = GetParam();
  std::vector<ScenarioSettings> sets;
  for (const Options& options : c.sets) sets.push_back(settings_of(options));
  EXPECT_EQ(scenario_line(sets), c.line);
  // The overload for a single settings object must agree with the one for a list of one. The size
  // check also keeps front() from an empty list.
  if (sets.size() == 1) {
    EXPECT_EQ(scenario_line(sets.front()), c.line);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScenarioLine, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return info.param.name; });

TEST(ScenarioRows, NoneWhenOff) {
  // A survival factor without a catastrophe probability acts on nothing, so it gives no row.
  EXPECT_TRUE(scenario_rows(settings_of({{"catastrophe-s", "0.5"}})).empty());
  EXPECT_TRUE(acting_scenario_parameters(ScenarioSettings{}).empty());
}

TEST(ScenarioRows, TheActingGroupsParametersInTheTablesOrder) {
  // The supplement options come first here and the catastrophe last, so the order expected below
  // can only come from the table, not from the typing.
  const ScenarioSettings settings = settings_of(
      {{"supplement-years", "5-7"}, {"supplement-males", "2"}, {"catastrophe-p", "0.25"}});
  const std::vector<std::pair<std::string, std::string>> expected{
      {"catastrophe-p", "0.25"},   {"catastrophe-s", "1"},      {"catastrophe-r", "1"},
      {"supplement-years", "5-7"}, {"supplement-females", "0"}, {"supplement-males", "2"},
      {"supplement-age", "3"}};
  EXPECT_EQ(scenario_rows(settings), expected);
  std::vector<std::string_view> acting;
  // The same seven parameters as in the rows, but by column name, with underscores where the
  // options have hyphens.
  for (const InputDescription* parameter : acting_scenario_parameters(settings))
    acting.push_back(parameter->column);
  EXPECT_EQ(acting, (std::vector<std::string_view>{
                        "catastrophe_p", "catastrophe_s", "catastrophe_r", "supplement_years",
                        "supplement_females", "supplement_males", "supplement_age"}));
}

// Years are marked only where the harvest or the supplementation acts: each kind in the forces'
// order, with its legend's name, and for several sets the years of every set where it acts.
TEST(YearsMarked, TheActingYearsFromTheFirst) {
  // A missing kind is reported as a failure, so the checks for empty years below cannot pass just
  // because the kind is absent.
  const auto years = [](const std::vector<MarkedYears>& marks, const char* name) {
    for (const MarkedYears& mark : marks)
      if (mark.name == name) return mark.years;
    ADD_FAILURE() << "no marks named " << name;
    return std::vector<int>{};
  };
  // The harvest acts: 90-100/5 gives 90, 95 and 100, and the 3 typed last sorts to the front. The
  // supplement has years and an age but no animals, so it does not act.
  const ScenarioSettings settings = settings_of({{"harvest-years", "90-100/5,3"},
                                                 {"harvest-females", "1"},
                                                 {"supplement-years", "1,100"},
                                                 {"supplement-age", "2"}});
  const std::vector<MarkedYears> marks = marked_years(std::span(&settings, 1));
  // Both kinds are present although the supplement does not act; its list is empty instead. The
  // assertion stops the test before marks[0] and marks[1] are read from a shorter list.
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].name, "harvest years");
  EXPECT_EQ(marks[1].name, "supplement years");
  EXPECT_EQ(years(marks, "harvest years"), (std::vector<int>{3, 90, 95, 100}));
  EXPECT_TRUE(years(marks, "supplement years").empty());
  const ScenarioSettings supplemented =
      settings_of({{"supplement-years", "1,100"}, {"supplement-females", "4"}});
  EXPECT_EQ(years(marked_years(std::span(&supplemented, 1)), "supplement years"),
            (std::vector<int>{1, 100}));
  EXPECT_TRUE(years(marked_years(std::span(&supplemented, 1)), "harvest years").empty());
  // Each force acts in one of the two sets, so the joint marks hold the harvest years of the first
  // and the supplement years of the second.
  const ScenarioSettings both[] = {settings, supplemented};
  EXPECT_EQ(years(marked_years(both), "harvest years"), (std::vector<int>{3, 90, 95, 100}));
  EXPECT_EQ(years(marked_years(both), "supplement years"), (std::vector<int>{1, 100}));
}

// Every parameter belongs to a force of the program's.
TEST(ScenarioTable, EveryParameterNamesAForce) {
  // force_module gives null for a group it does not know, so a parameter added to the table under
  // an unknown group fails here by its option.
  for (const InputDescription& description : kScenario)
    EXPECT_NE(force_module(description.group), nullptr) << description.option;
}

}  // namespace
}  // namespace zentrel

namespace zentrel {
namespace {

// The columns of the forces that came with the tables' first layout show whenever a table has a
// scenario; a life-history force's only where some set gives one of its parameters, and then
// all of that force's together.
TEST(ScenarioColumns, ALaterForceShowsItsColumnsOnlyWhereGiven) {
  // The flags run parallel to kScenario: flag i belongs to the column of entry i.
  const auto shown_columns = [](const std::vector<bool>& shown) {
    std::vector<std::string_view> columns;
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (shown[i]) columns.push_back(kScenario[i].column);
    return columns;
  };
  ScenarioTexts catastrophes = off_scenario_texts();
  catastrophes[scenario_index("catastrophe_p")] = "0.1";
  // One catastrophe value is enough to show the 13 older columns: 3 of environmental variation, 3
  // of catastrophes, 3 of harvest and 4 of supplementation.
  const std::vector<bool> older = shown_scenario_columns(std::vector{catastrophes});
  EXPECT_EQ(std::count(older.begin(), older.end(), true), 13);
  for (const char* column : {"sex_ratio", "k", "breeding_age_females", "breeding_age_males"})
    EXPECT_FALSE(older[scenario_index(column)]) << column;

  ScenarioTexts capped = off_scenario_texts();
  capped[scenario_index("k")] = "50";
  ScenarioTexts males_later = off_scenario_texts();
  males_later[scenario_index("breeding_age_males")] = "4";
  // The three sets together add 3 columns to the 13: k from the second, and both breeding ages
  // from the third, though it gives only the males'. No set gives sex_ratio, so it stays hidden.
  const std::vector<std::string_view> columns =
      shown_columns(shown_scenario_columns(std::vector{catastrophes, capped, males_later}));
  EXPECT_EQ(columns.size(), 13u + 3u);
  EXPECT_NE(std::find(columns.begin(), columns.end(), "k"), columns.end());
  EXPECT_NE(std::find(columns.begin(), columns.end(), "breeding_age_females"), columns.end());
  EXPECT_EQ(std::find(columns.begin(), columns.end(), "sex_ratio"), columns.end());

  // One batch's settings: the same rule from its values.
  ScenarioSettings settings;
  ASSERT_FALSE(read_scenario_texts(settings, capped));
  // Only k was given, yet harvest_years shows too, as it belongs to an older force.
  const std::vector<bool> of_batch = shown_scenario_columns(settings);
  EXPECT_TRUE(of_batch[scenario_index("k")]);
  EXPECT_FALSE(of_batch[scenario_index("sex_ratio")]);
  EXPECT_TRUE(of_batch[scenario_index("harvest_years")]);
}

}  // namespace
}  // namespace zentrel
