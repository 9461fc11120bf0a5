// A study's horizons: kept apart from the scenario's texts, so that a study of horizons alone has
// no scenario (no force's columns, no projection), while its sets, charts and batches read them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "study/charted_sets.h"
#include "study/study_plan.h"

namespace zentrel {
namespace {

ScenarioTexts with_years(const char* years) {
  ScenarioTexts texts = off_scenario_texts();
  texts[kYearsIndex] = years;
  return texts;
}

StudyPlan plan_of(std::vector<ScenarioTexts> scenarios) {
  StudyPlan plan;
  plan.sets.assign(scenarios.size(), initial_parameter_texts());
  set_scenarios(plan, std::move(scenarios));
  return plan;
}

TEST(HorizonPlan, HorizonsAloneMakeNoScenario) {
  const StudyPlan plan = plan_of({with_years("20"), with_years("050")});
  EXPECT_FALSE(plan.has_scenario());
  EXPECT_EQ(plan.set_years, (std::vector<int32_t>{20, 50}));
  EXPECT_EQ(plan.years_of_set(1), 20);
  EXPECT_EQ(plan.years_of_set(2), 50);
  EXPECT_EQ(set_scenario(plan, 2).settings.years, 50);
  // The charts see the horizon vary, with each set's value as read.
  const std::vector<const StudyInput*> varying = varying_inputs(plan);
  ASSERT_EQ(varying.size(), 1u);
  EXPECT_EQ(varying.front()->option, "years");
  EXPECT_EQ(set_text(plan, 1, *varying.front()), "50");
}

TEST(HorizonPlan, AForceKeepsItsScenarioAndTheHorizonGoesApart) {
  ScenarioTexts harvest = with_years("30");
  harvest[scenario_index("harvest_years")] = "10";
  harvest[scenario_index("harvest_females")] = "2";
  const StudyPlan plan = plan_of({harvest, with_years("30")});
  ASSERT_TRUE(plan.has_scenario());
  EXPECT_EQ(plan.set_years, (std::vector<int32_t>{30, 30}));
  // The texts the batches read keep the force and leave the horizon at its default.
  EXPECT_EQ(plan.scenarios[0][kYearsIndex], "100");
  EXPECT_EQ(plan.scenarios[0][scenario_index("harvest_females")], "2");
  const SetScenario first = set_scenario(plan, 1);
  EXPECT_EQ(first.settings.years, 30);
  EXPECT_EQ(first.settings.harvest_females, 2);
}

TEST(HorizonPlan, TheDefaultHorizonLeavesThePlanAsItWas) {
  const StudyPlan plan = plan_of({off_scenario_texts()});
  EXPECT_TRUE(plan.set_years.empty());
  EXPECT_EQ(plan.years_of_set(1), MAX_YEARS);
  EXPECT_TRUE(plan.has_scenario());  // given, the off texts stay: the tables' widest layout
}

}  // namespace
}  // namespace zentrel
