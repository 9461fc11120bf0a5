// The minimum viable population chart: the risk against N_INI on a logarithmic axis of base 2,
// the accepted risk as a red dashed line across, and the answer as a blue dashed line up, only
// when there is one.

#include <gtest/gtest.h>
#include <QLogValueAxis>

#include <cmath>

#include "tests/support/chart_pixels.h"

namespace zentrel {
namespace {

using testing::colour_near;
using testing::LaidOutChart;

MvpChartInput search(std::optional<double> answer) {
  MvpChartInput input;
  input.points = {{10, 0.6, 0.5, 0.7}, {20, 0.2, 0.15, 0.25}, {40, 0.02, 0.01, 0.04}};
  input.risk_line = 0.1;
  input.answer = answer;
  input.caption = {"5", "zentrel-study mvp --seed 5"};
  return input;
}

// Some pixel of `colour` on the horizontal stretch from x0 to x1 at height y (dashes have gaps).
bool on_stretch(const QImage& image, const LaidOutChart& chart, double x0, double x1, double y,
                QColor colour) {
  for (double x = x0; x <= x1; x += (x1 - x0) / 20)
    if (colour_near(image, chart.at(x, y), colour, 1)) return true;
  return false;
}

class MvpChartPicture : public ::testing::TestWithParam<bool> {};

TEST_P(MvpChartPicture, RiskLineAnswerAndEstimates) {
  const MvpChartInput input = search(30);
  const ChartPicture picture = draw_mvp_chart(input);
  const QImage image =
      GetParam() ? testing::svg_image(picture.svg) : testing::png_image(picture.png);
  const LaidOutChart chart(build_mvp_chart(input));
  // Halfway from 10 to 20 on the page is their geometric mean on a logarithmic axis.
  EXPECT_TRUE(colour_near(image, chart.at(std::sqrt(200.0), 0.4), Qt::black));
  EXPECT_TRUE(on_stretch(image, chart, 25, 35, 0.1, Qt::red));
  bool blue = false;
  for (double y = 0.5; y <= 0.7; y += 0.01)
    blue = blue || colour_near(image, chart.at(30, y), QColor(0, 0, 200), 1);
  EXPECT_TRUE(blue);
  EXPECT_FALSE(on_stretch(image, chart, 25, 35, 0.8, Qt::red));
}

INSTANTIATE_TEST_SUITE_P(Formats, MvpChartPicture, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Svg" : "Png"; });

TEST(MvpChart, TheAnswerIsNamedOnlyWhenFound) {
  EXPECT_NE(draw_mvp_chart(search(30)).svg.find("minimum viable N_INI = 30"), std::string::npos);
  const std::string none = draw_mvp_chart(search(std::nullopt)).svg;
  EXPECT_EQ(none.find("minimum viable N_INI ="), std::string::npos);
  EXPECT_NE(none.find("accepted risk 0.1"), std::string::npos);
}

// With gene diversity alone the risk is no goal: no accepted risk is drawn, in the legend or
// across the plot; the legend names the intervals' level.
TEST(MvpChart, DrawsTheAcceptedRiskOnlyWhereItIsAGoal) {
  MvpChartInput input = search(30);
  input.risk_goal = false;
  input.level = "97.5%";
  const ChartPicture picture = draw_mvp_chart(input);
  EXPECT_EQ(picture.svg.find("accepted risk"), std::string::npos);
  EXPECT_NE(picture.svg.find("estimate, 97.5% interval"), std::string::npos);
  const LaidOutChart chart(build_mvp_chart(input));
  EXPECT_FALSE(on_stretch(testing::png_image(picture.png), chart, 25, 35, 0.1, Qt::red));
  EXPECT_NE(draw_mvp_chart(search(30)).svg.find("estimate, 95% interval"), std::string::npos);
}

TEST(MvpChart, NIniRunsOnALogarithmicAxisOfBase2) {
  ensure_chart_application();
  const LaidOutChart chart(build_mvp_chart(search(30)));
  const auto axes = chart->axes(Qt::Horizontal);
  ASSERT_EQ(axes.size(), 1);
  const auto* axis = qobject_cast<QLogValueAxis*>(axes.front());
  ASSERT_NE(axis, nullptr);
  EXPECT_EQ(axis->base(), 2);
  EXPECT_LE(axis->min(), 10);
  EXPECT_GE(axis->max(), 40);
  // Each doubling takes the same width: 10 to 20 as 20 to 40.
  EXPECT_NEAR(chart.at(20, 0.5).x() - chart.at(10, 0.5).x(),
              chart.at(40, 0.5).x() - chart.at(20, 0.5).x(), 0.5);
}

// A search from 1 to 10,000: every candidate apart from its neighbours, the answer marked.
TEST(MvpChart, CandidatesFrom1To10000StayApart) {
  ensure_chart_application();
  MvpChartInput input = search(5000);
  input.points.clear();
  for (int n = 1; n <= 8192; n *= 2) input.points.push_back({double(n), 0.5, 0.4, 0.6});
  input.points.push_back({10000, 0.01, 0, 0.02});
  const LaidOutChart chart(build_mvp_chart(input));
  const double one_to_two = chart.at(2, 0.5).x() - chart.at(1, 0.5).x();
  EXPECT_GT(one_to_two, 30);  // pixels: a label's width
  EXPECT_GT(chart.at(1, 0.5).x(), chart->plotArea().left());
  EXPECT_LT(chart.at(10000, 0.5).x(), chart->plotArea().right());
  const std::string svg = draw_mvp_chart(input).svg;
  for (const char* text :
       {">1<", ">1024<", ">8192<", "minimum viable N_INI = 5000", "logarithmic scale"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace zentrel
