// The mvp chart of the gene diversity kept: each candidate's mean share kept against N_INI on the
// risk chart's logarithmic axis, the goal as a red dashed line across, the answer as a blue one
// up, and what the search hands it: the candidates' shares and their sequences, only with a goal.

#include <gtest/gtest.h>

#include <cmath>

#include "plots/mvp_pictures.h"
#include "study/mean_sequence.h"
#include "tests/support/chart_pixels.h"

namespace zentrel {
namespace {

using testing::colour_near;
using testing::LaidOutChart;

MvpChartInput kept_search() {
  MvpChartInput input;
  input.points = {{10, 0.6, 0.5, 0.7}, {20, 0.2, 0.15, 0.25}, {40, 0.02, 0.01, 0.04}};
  input.kept = {{10, 0.3, 0.2, 0.4}, {20, 0.6, 0.55, 0.65}, {40, 0.8, 0.75, 0.85}};
  input.gene_goal = 0.5;
  input.answer = 20;
  input.caption = {"5", "zentrel-study mvp --seed 5 --loci 5 --gene-diversity 0.5"};
  return input;
}

bool on_stretch(const QImage& image, const LaidOutChart& chart, double x0, double x1, double y,
                QColor colour) {
  for (double x = x0; x <= x1; x += (x1 - x0) / 20)
    if (colour_near(image, chart.at(x, y), colour, 1)) return true;
  return false;
}

TEST(MvpKeptChart, DrawsTheSharesKeptTheGoalAndTheAnswer) {
  const MvpChartInput input = kept_search();
  const ChartPicture picture = draw_mvp_kept_chart(input);
  const QImage image = testing::png_image(picture.png);
  const LaidOutChart chart(build_mvp_kept_chart(input));
  // The line from 0.3 at 10 to 0.6 at 20 passes 0.45 halfway, at their geometric mean.
  EXPECT_TRUE(colour_near(image, chart.at(std::sqrt(200.0), 0.45), Qt::black));
  EXPECT_TRUE(on_stretch(image, chart, 25, 35, 0.5, Qt::red));
  EXPECT_FALSE(on_stretch(image, chart, 25, 35, 0.1, Qt::red));
  bool blue = false;
  for (double y = 0.1; y <= 0.3; y += 0.01)
    blue = blue || colour_near(image, chart.at(20, y), QColor(0, 0, 200), 1);
  EXPECT_TRUE(blue);
  EXPECT_NE(picture.svg.find("gene diversity goal 0.5"), std::string::npos);
  EXPECT_NE(picture.svg.find("share kept, 95% interval"), std::string::npos);
  EXPECT_NE(picture.svg.find("gene diversity kept in 100 years"), std::string::npos);
}

// 1000 runs keeping 800 in all: 0.8 -+ 0.0578 at 95%; a candidate without runs has no point.
TEST(MvpKeptChart, TakesEachCandidatesShareOnlyWithAGoal) {
  MvpResult result;
  result.candidates.resize(2);
  result.candidates[0].n_ini = 1;
  result.candidates[1].n_ini = 8;
  result.candidates[1].runs = 1000;
  result.candidates[1].retained_sum = 800.0;
  MvpPageRequest page;
  page.scenario = off_scenario_texts();
  EXPECT_TRUE(mvp_chart_input(result, page).kept.empty());
  EXPECT_FALSE(mvp_chart_input(result, page).gene_goal);

  page.gene_text = "0.5";
  page.gene_goal = 0.5;
  page.risk_goal = false;
  const MvpChartInput input = mvp_chart_input(result, page);
  ASSERT_EQ(input.kept.size(), 1u);
  EXPECT_EQ(input.kept[0].n_ini, 8.0);
  EXPECT_DOUBLE_EQ(input.kept[0].estimate, 0.8);
  EXPECT_NEAR(input.kept[0].low, 0.8 - 0.0578127, 1e-6);
  EXPECT_NEAR(input.kept[0].high, 0.8 + 0.0578127, 1e-6);
  EXPECT_EQ(input.gene_goal, 0.5);
  EXPECT_FALSE(input.risk_goal);
}

}  // namespace
}  // namespace zentrel
