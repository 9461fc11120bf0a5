// Which sets a study's charts show, and the re-run of a set from its seeds.

#include "study/charted_sets.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "study/study_runner.h"

namespace zentrel {
namespace {

// A set of `runs` runs, `extinct` of them extinct.
SetTally tally(int64_t runs, int64_t extinct) {
  return {runs, extinct, {}};
}

std::vector<std::size_t> lines_of(const ChartedSets& charted) {
  std::vector<std::size_t> sets;
  for (const ChartedSet& line : charted.risk_lines) sets.push_back(line.set);
  return sets;
}

TEST(ChartedSets, FewSetsAreEachALineInStudyOrderAndTheMiddleRiskHasTheFan) {
  // Final risks 0.5, (no runs), 0.1, 0.9: sorted 0.1 (set 2), 0.5 (set 0), 0.9 (set 3).
  const ChartedSets charted =
      choose_charted_sets({tally(10, 5), tally(0, 0), tally(10, 1), tally(10, 9)}, 8);
  EXPECT_EQ(lines_of(charted), (std::vector<std::size_t>{0, 2, 3}));
  for (const ChartedSet& line : charted.risk_lines) EXPECT_EQ(line.which, "");
  EXPECT_EQ(charted.middle, 0u);
  EXPECT_FALSE(charted.rerun);
}

TEST(ChartedSets, ManySetsAreTheLowestMiddleAndHighestRunAgain) {
  // Nine sets; set s has risk (s * 7 % 9) / 9, so the lowest is set 0, the highest set 5 (risk
  // 8/9) and the middle (fifth of nine by risk, 4/9) set 7 (7 * 7 = 49 = 4 mod 9).
  std::vector<SetTally> sets;
  for (int64_t s = 0; s < 9; ++s) sets.push_back(tally(9, s * 7 % 9));
  const ChartedSets charted = choose_charted_sets(sets, 8);
  EXPECT_EQ(lines_of(charted), (std::vector<std::size_t>{0, 7, 5}));
  EXPECT_EQ(charted.risk_lines[0].which, "lowest");
  EXPECT_EQ(charted.risk_lines[1].which, "middle");
  EXPECT_EQ(charted.risk_lines[2].which, "highest");
  EXPECT_EQ(charted.middle, 7u);
  EXPECT_TRUE(charted.rerun);
}

TEST(ChartedSets, TiesKeepStudyOrder) {
  // Ten sets of the same risk: sorted they stay in study order; the middle is the sixth.
  const ChartedSets charted = choose_charted_sets(std::vector<SetTally>(10, tally(4, 1)), 8);
  EXPECT_EQ(lines_of(charted), (std::vector<std::size_t>{0, 5, 9}));
}

TEST(ChartedSets, NoSetWithRunsDrawsNothing) {
  const ChartedSets charted = choose_charted_sets(std::vector<SetTally>(12, tally(0, 0)), 8);
  EXPECT_TRUE(charted.risk_lines.empty());
  EXPECT_FALSE(charted.middle.has_value());
}

// The options of `inputs`, in their order.
std::vector<std::string> options_of(const std::vector<const StudyInput*>& inputs) {
  std::vector<std::string> options;
  for (const StudyInput* input : inputs) options.emplace_back(input->option);
  return options;
}

const StudyInput* input(const char* option) {
  return find_study_input(option);
}

StudyPlan plan_of(const std::vector<std::map<Parameter, const char*>>& changes) {
  StudyPlan plan;
  for (const auto& set : changes) {
    ParameterTexts texts = initial_parameter_texts();
    for (const auto& [parameter, text] : set) texts[parameter] = text;
    plan.sets.push_back(texts);
  }
  return plan;
}

TEST(ChartedSets, VaryingParametersComeInTheWindowsRowOrder) {
  using enum Parameter;
  const StudyPlan plan = plan_of({{{SURV_PROB, "0.9"}, {N_INI, "5"}}, {{N_INI, "6"}}, {}});
  EXPECT_EQ(options_of(varying_inputs(plan)), (std::vector<std::string>{"n-ini", "smax"}));
  EXPECT_TRUE(varying_inputs(plan_of({{}, {}})).empty());
}

TEST(ChartedSets, TheSweepRunsAcrossTheParameterWithMoreValues) {
  using enum Parameter;
  // N_INI takes two values, SMAX three: SMAX goes across, N_INI makes the lines.
  const StudyPlan plan = plan_of({{{N_INI, "5"}, {SURV_PROB, "0.8"}},
                                  {{N_INI, "5"}, {SURV_PROB, "0.9"}},
                                  {{N_INI, "6"}, {SURV_PROB, "0.95"}}});
  const std::vector<const StudyInput*> varying = varying_inputs(plan);
  EXPECT_EQ(options_of(sweep_axes(plan, varying)), (std::vector<std::string>{"smax", "n-ini"}));
  EXPECT_EQ(options_of(sweep_axes(plan, {input("n-ini")})), (std::vector<std::string>{"n-ini"}));
  EXPECT_TRUE(sweep_axes(plan, {input("n-ini"), input("smax"), input("max-age")}).empty());
}

// The plan of `plan_of` with each set's scenario texts given by option (the rest off).
StudyPlan with_scenarios(StudyPlan plan,
                         const std::vector<std::map<const char*, const char*>>& changes) {
  for (const auto& set : changes) {
    SetTexts texts;
    for (const auto& [option, text] : set) texts[*input(option)] = text;
    plan.scenarios.push_back(texts.scenario);
  }
  return plan;
}

TEST(ChartedSets, TheScenariosInputsVaryAfterTheNine) {
  using enum Parameter;
  const StudyPlan plan =
      with_scenarios(plan_of({{{N_INI, "5"}}, {{N_INI, "6"}}, {{N_INI, "6"}}}),
                     {{{"harvest-years", "10"}, {"catastrophe-p", "0.1"}},
                      {{"harvest-years", "20"}, {"catastrophe-p", "0.1"}, {"supplement-age", "4"}},
                      {{"harvest-years", "20"}, {"catastrophe-p", "0.1"}}});
  EXPECT_EQ(options_of(varying_inputs(plan)),
            (std::vector<std::string>{"n-ini", "harvest-years", "supplement-age"}));
  EXPECT_EQ(set_text(plan, 1, *input("supplement-age")), "4");
  EXPECT_EQ(set_text(plan, 0, *input("supplement-age")), "3");  // its off text
  // Without a scenario in any set, a scenario input reads as its off text.
  EXPECT_EQ(set_text(plan_of({{}}), 0, *input("catastrophe-s")), "1");
}

TEST(ChartedSets, AYearListMakesTheLinesOfASweepButNeverGoesAcross) {
  const StudyPlan plan = with_scenarios(
      plan_of({{}, {}, {}}),
      {{{"harvest-years", "10"}}, {{"harvest-years", "20"}}, {{"harvest-years", "30"}}});
  // The year list has three values, catastrophe-p one: still the year list makes the lines.
  const std::vector<const StudyInput*> varying{input("catastrophe-p"), input("harvest-years")};
  EXPECT_EQ(options_of(sweep_axes(plan, varying)),
            (std::vector<std::string>{"catastrophe-p", "harvest-years"}));
  EXPECT_EQ(options_of(sweep_axes(plan, {input("harvest-years"), input("catastrophe-p")})),
            (std::vector<std::string>{"catastrophe-p", "harvest-years"}));
  EXPECT_TRUE(sweep_axes(plan, {input("harvest-years")}).empty());
  EXPECT_TRUE(sweep_axes(plan, {input("harvest-years"), input("supplement-years")}).empty());
}

class SizesBySet : public StudyObserver {
 public:
  void batch_finished(const BatchRecord& record) override {
    auto& sizes = by_set[static_cast<std::size_t>(record.set - 1)];
    sizes.insert(sizes.end(), record.result.sizes.begin(), record.result.sizes.end());
  }
  std::map<std::size_t, std::vector<int32_t>> by_set;
};

TEST(ChartedSets, ASetRunAgainRepeatsTheStudysRunsExactly) {
  using enum Parameter;
  StudyPlan plan = plan_of({{{N_INI, "8"}, {N_SIM, "7"}}, {{N_INI, "15"}, {N_SIM, "7"}}});
  plan.replicates = 3;
  plan.seed = 99;
  RunnerSettings settings;
  settings.jobs = 2;
  settings.agent_budget = 1'000'000;
  settings.keep_sizes = true;
  SizesBySet study;
  ASSERT_TRUE(run_study(plan, settings, study));
  for (std::size_t set = 0; set < plan.sets.size(); ++set) {
    EXPECT_EQ(study.by_set[set].size(), 3u * 7u * 100u);
    EXPECT_EQ(rerun_set_sizes(plan, set, 1'000'000), study.by_set[set]) << "set " << set;
  }
}

}  // namespace
}  // namespace zentrel
