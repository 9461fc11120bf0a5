// The minimum viable population chart: the risk against N_INI, the accepted risk as a red dashed
// line across, and the answer as a blue dashed line up, only when there is one.

#include <gtest/gtest.h>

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
  EXPECT_TRUE(colour_near(image, chart.at(15, 0.4), Qt::black));  // halfway from 10 to 20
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

}  // namespace
}  // namespace zentrel
