// The sweep chart of a study's sets: over one of the nine or a number of the scenario, never
// across a year list.

#include "plots/study_sweep.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zentrel {
namespace {

// A study of a set per entry, each with the scenario texts given by option (the rest off); no
// scenario at all when no entry gives one.
StudyPlan plan_of(const std::vector<std::map<std::string, std::string>>& sets) {
  StudyPlan plan;
  bool scenario = false;
  std::vector<ScenarioTexts> scenarios;
  for (const auto& set : sets) {
    SetTexts texts;
    for (const auto& [option, text] : set) {
      const StudyInput* input = find_study_input(option);
      texts[*input] = text;
      scenario = scenario || input->scenario.has_value();
    }
    plan.sets.push_back(texts.parameters);
    scenarios.push_back(texts.scenario);
  }
  if (scenario) plan.scenarios = scenarios;
  return plan;
}

// `extinct` of 10 runs in each set.
std::vector<SetTally> tallies(const std::vector<int64_t>& extinct) {
  std::vector<SetTally> sets;
  for (const int64_t e : extinct) sets.push_back({10, e, {}});
  return sets;
}

const ChartCaption kCaption{"1", "zentrel-study"};

struct AxisCase {
  const char* name;
  const char* option;
  std::vector<std::string> values;  // four
  const char* x_title;
  std::vector<double> x;  // the values in order
};

class StudySweepAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(StudySweepAxis, OnePointPerSetInTheOrderOfTheValues) {
  const AxisCase& c = GetParam();
  std::vector<std::map<std::string, std::string>> sets;
  for (const std::string& value : c.values) sets.push_back({{c.option, value}});
  // The catastrophes' factor is the same in every set: it makes no axis of its own.
  if (std::string(c.option) == "catastrophe-p")
    for (auto& set : sets) set["catastrophe-s"] = "0.5";
  // Study order: 9, 0, 5 and 2 of 10 runs extinct.
  const auto sweep = study_sweep(plan_of(sets), tallies({9, 0, 5, 2}), kCaption, 8);
  ASSERT_TRUE(sweep.has_value());
  EXPECT_EQ(sweep->parameter, c.option);
  EXPECT_EQ(sweep->x_title, c.x_title);
  EXPECT_EQ(sweep->caption.seed, "1");
  ASSERT_EQ(sweep->lines.size(), 1u);
  EXPECT_EQ(sweep->lines[0].label, "");
  const std::vector<SweepPoint>& points = sweep->lines[0].points;
  ASSERT_EQ(points.size(), 4u);
  // The values were given highest first, then lowest, then the third and the second.
  const std::vector<double> risk{0.0, 0.2, 0.5, 0.9};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(points[i].x, c.x[i]) << i;
    EXPECT_DOUBLE_EQ(points[i].risk, risk[i]) << i;
    EXPECT_LE(points[i].low, points[i].risk) << i;
    EXPECT_GE(points[i].high, points[i].risk) << i;
  }
  EXPECT_EQ(points[0].low, 0.0);  // no extinction: the interval starts at 0
}

INSTANTIATE_TEST_SUITE_P(Inputs, StudySweepAxis,
                         ::testing::Values(AxisCase{"NInitial",
                                                    "n-ini",
                                                    {"40", "10", "30", "20"},
                                                    "initial population size N_INI (animals)",
                                                    {10, 20, 30, 40}},
                                           AxisCase{"CatastropheP",
                                                    "catastrophe-p",
                                                    {"0.3", "0", "0.2", "0.1"},
                                                    "catastrophe-p (probability)",
                                                    {0, 0.1, 0.2, 0.3}},
                                           AxisCase{"CatastropheS",
                                                    "catastrophe-s",
                                                    {"0.9", "0.3", "0.7", "0.5"},
                                                    "catastrophe-s",
                                                    {0.3, 0.5, 0.7, 0.9}},
                                           AxisCase{"HarvestFemales",
                                                    "harvest-females",
                                                    {"4", "1", "3", "2"},
                                                    "harvest-females (animals)",
                                                    {1, 2, 3, 4}}),
                         [](const ::testing::TestParamInfo<AxisCase>& info) {
                           return info.param.name;
                         });

TEST(StudySweep, AYearListMakesTheLinesInStudyOrder) {
  // Two year lists, each with harvest-females 1 and 2: the females go across.
  const auto sweep =
      study_sweep(plan_of({{{"harvest-years", "50"}, {"harvest-females", "2"}},
                           {{"harvest-years", "50"}, {"harvest-females", "1"}},
                           {{"harvest-years", "10-30/10"}, {"harvest-females", "1"}},
                           {{"harvest-years", "10-30/10"}, {"harvest-females", "2"}}}),
                  tallies({4, 3, 6, 8}), kCaption, 8);
  ASSERT_TRUE(sweep.has_value());
  EXPECT_EQ(sweep->parameter, "harvest-females");
  ASSERT_EQ(sweep->lines.size(), 2u);
  EXPECT_EQ(sweep->lines[0].label, "harvest-years 50");
  EXPECT_EQ(sweep->lines[1].label, "harvest-years 10-30/10");
  for (const SweepLine& line : sweep->lines) {
    ASSERT_EQ(line.points.size(), 2u) << line.label;
    EXPECT_EQ(line.points[0].x, 1.0);
    EXPECT_EQ(line.points[1].x, 2.0);
  }
  EXPECT_DOUBLE_EQ(sweep->lines[0].points[0].risk, 0.3);
  EXPECT_DOUBLE_EQ(sweep->lines[0].points[1].risk, 0.4);
  EXPECT_DOUBLE_EQ(sweep->lines[1].points[0].risk, 0.6);
  EXPECT_DOUBLE_EQ(sweep->lines[1].points[1].risk, 0.8);
}

TEST(StudySweep, TooManyLinesAreCutToTheLowestMiddleAndHighestValue) {
  // smax in study order 0.9, 0.8, 0.95, 0.85, each at n-ini 10 to 50: n-ini's five values go
  // across, smax makes four lines, by value 0.8, 0.85, 0.9, 0.95; at most three: the first, the
  // third (4 / 2) and the last.
  std::vector<std::map<std::string, std::string>> sets;
  for (const char* smax : {"0.9", "0.8", "0.95", "0.85"})
    for (const char* n_ini : {"10", "20", "30", "40", "50"})
      sets.push_back({{"smax", smax}, {"n-ini", n_ini}});
  const auto sweep = study_sweep(plan_of(sets), tallies(std::vector<int64_t>(20, 5)), kCaption, 3);
  ASSERT_TRUE(sweep.has_value());
  EXPECT_EQ(sweep->parameter, "n-ini");
  std::vector<std::string> labels;
  for (const SweepLine& line : sweep->lines) {
    labels.push_back(line.label);
    EXPECT_EQ(line.points.size(), 5u) << line.label;
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"smax 0.8", "smax 0.9", "smax 0.95"}));
}

TEST(StudySweep, NoSweepAcrossAYearList) {
  const auto years = [](const char* option) {
    return plan_of({{{option, "10"}, {"supplement-females", "2"}},
                    {{option, "20"}, {"supplement-females", "2"}},
                    {{option, "30"}, {"supplement-females", "2"}}});
  };
  EXPECT_FALSE(study_sweep(years("supplement-years"), tallies({1, 2, 3}), kCaption, 8));
  EXPECT_FALSE(study_sweep(years("harvest-years"), tallies({1, 2, 3}), kCaption, 8));
  // Two year lists: neither can go across.
  EXPECT_FALSE(study_sweep(plan_of({{{"harvest-years", "10"}, {"supplement-years", "20"}},
                                    {{"harvest-years", "20"}, {"supplement-years", "30"}}}),
                           tallies({1, 2}), kCaption, 8));
}

}  // namespace
}  // namespace zentrel
