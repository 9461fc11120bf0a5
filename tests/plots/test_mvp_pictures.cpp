// What the mvp chart shows of a search: a point per candidate with runs, at its estimate with its
// confidence sequence, the accepted risk, the answer, and the caption of the search.

#include "plots/mvp_pictures.h"

#include <gtest/gtest.h>

#include "batch/scenario_line.h"
#include "stats/statistics.h"
#include "study/mvp_confidence.h"

namespace zentrel {
namespace {

TEST(MvpChartInput, ShowsEveryCandidateWithRunsAndTheAnswer) {
  MvpResult result;
  result.candidates.resize(3);
  result.candidates[0].n_ini = 1;  // no runs: no estimate to show
  result.candidates[1].n_ini = 2;
  result.candidates[1].runs = 100;
  result.candidates[1].extinct_runs = 50;
  result.candidates[2].n_ini = 4;
  result.candidates[2].runs = 200;
  result.candidates[2].extinct_runs = 2;
  result.mvp = 4;
  MvpPageRequest page;
  page.seed = 7;
  page.command = "zentrel-study mvp --seed 7";
  page.risk = 0.1;
  page.scenario = off_scenario_texts();
  page.scenario[scenario_index("catastrophe_p")] = "0.25";

  const MvpChartInput input = mvp_chart_input(result, page);
  ASSERT_EQ(input.points.size(), 2u);
  const Interval half = *confidence_sequence(50, 100);
  EXPECT_EQ(input.points[0].n_ini, 2.0);
  EXPECT_DOUBLE_EQ(input.points[0].estimate, 0.5);
  EXPECT_DOUBLE_EQ(input.points[0].low, half.low);
  EXPECT_DOUBLE_EQ(input.points[0].high, half.high);
  EXPECT_EQ(input.points[1].n_ini, 4.0);
  EXPECT_DOUBLE_EQ(input.points[1].estimate, 0.01);
  EXPECT_EQ(input.risk_line, 0.1);
  EXPECT_EQ(input.answer, 4.0);
  EXPECT_EQ(input.caption.seed, "7");
  EXPECT_EQ(input.caption.command, "zentrel-study mvp --seed 7");
  ScenarioSettings scenario;
  scenario.catastrophe_p = 0.25;
  EXPECT_EQ(input.caption.scenario, scenario_line(scenario));
  EXPECT_FALSE(input.caption.scenario.empty());
}

TEST(MvpChartInput, HasNoAnswerWhenTheSearchFoundNone) {
  MvpResult result;
  MvpPageRequest page;
  page.scenario = off_scenario_texts();
  const MvpChartInput input = mvp_chart_input(result, page);
  EXPECT_TRUE(input.points.empty());
  EXPECT_FALSE(input.answer);
  EXPECT_EQ(input.caption.scenario, "");
}

// A page or chart not told the risk shows the one the search uses unasked.
TEST(MvpChartInput, DefaultsToTheSearchsRisk) {
  EXPECT_EQ(MvpChartInput{}.risk_line, MvpSettings{}.risk);
  EXPECT_EQ(MvpPageRequest{}.risk, MvpSettings{}.risk);
  MvpPageRequest page;
  page.scenario = off_scenario_texts();
  EXPECT_EQ(mvp_chart_input(MvpResult{}, page).risk_line, 0.05);
}

}  // namespace
}  // namespace zentrel
