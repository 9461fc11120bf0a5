// The trajectory fan: the mean in the window's red, the median in black, the 25-75% band darker
// than the 5-95% band, paper outside.

#include <gtest/gtest.h>

#include "tests/support/chart_pixels.h"

namespace zentrel {
namespace {

using testing::colour_at;
using testing::colour_near;
using testing::LaidOutChart;

// Flat quantiles 10, 30, 50, 70, 90 (median 50) and a mean of 60.
FanChartInput flat_fan() {
  FanChartInput input;
  input.subject = "set 2 of 3";
  input.caption = {"7", "zentrel-batch --seed 7"};
  for (int y = 1; y <= 100; ++y) {
    input.q05.push_back(10);
    input.q25.push_back(30);
    input.q50.push_back(50);
    input.q75.push_back(70);
    input.q95.push_back(90);
    input.mean.push_back(60);
  }
  return input;
}

class FanChartPicture : public ::testing::TestWithParam<bool> {};

TEST_P(FanChartPicture, BandsAndLinesWhereTheQuantilesAre) {
  const FanChartInput input = flat_fan();
  const ChartPicture picture = draw_fan_chart(input);
  const QImage image =
      GetParam() ? testing::svg_image(picture.svg) : testing::png_image(picture.png);
  const LaidOutChart chart(build_fan_chart(input));
  EXPECT_TRUE(colour_near(image, chart.at(45, 60), Qt::red));
  EXPECT_TRUE(colour_near(image, chart.at(45, 50), Qt::black));
  // Off the grid lines (every 20 animals), whose dots would lighten a band's pixel.
  const QColor inner = colour_at(image, chart.at(43, 35));  // between q25 and q50
  const QColor outer = colour_at(image, chart.at(43, 15));  // between q05 and q25
  const QColor outside = colour_at(image, chart.at(43, 93.5));
  EXPECT_EQ(outside, QColor(Qt::white));
  EXPECT_GT(inner.blue(), inner.red() + 40);  // a blue tint
  EXPECT_LT(inner.red(), outer.red() - 30);   // darker than the outer band
  EXPECT_LT(outer.red(), 250);                // but tinted too
}

INSTANTIATE_TEST_SUITE_P(Formats, FanChartPicture, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Svg" : "Png"; });

TEST(FanChart, TitleNamesTheSetAndAxesHaveUnits) {
  const std::string svg = draw_fan_chart(flat_fan()).svg;
  for (const char* text : {"Population size by year: set 2 of 3", "population size (animals)",
                           ">year<", "5-95% of runs", "25-75% of runs", "median", "mean", "seed 7"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  // Each axis says its thing once.
  EXPECT_EQ(svg.find("years since the start"), std::string::npos);
}

}  // namespace
}  // namespace zentrel
