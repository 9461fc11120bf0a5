// The sweep of one parameter: a line per value of the second parameter, error bars from the low
// to the high end of each interval.

#include <gtest/gtest.h>
#include <QLegend>
#include <QLegendMarker>

#include "tests/support/chart_pixels.h"

namespace zentrel {
namespace {

using testing::colour_near;
using testing::LaidOutChart;

SweepChartInput two_lines() {
  SweepChartInput input;
  input.parameter = "n_ini";
  input.x_title = "initial population size N_INI (animals)";
  input.caption = {"3", "zentrel-study --seed 3 --n-ini 10:50:20 --smax 0.9,0.95"};
  input.lines = {
      {"smax 0.9", {{10, 0.8, 0.6, 0.9}, {30, 0.5, 0.3, 0.7}, {50, 0.3, 0.2, 0.4}}},
      {"smax 0.95", {{10, 0.4, 0.35, 0.45}, {30, 0.2, 0.15, 0.25}, {50, 0.1, 0.05, 0.15}}}};
  return input;
}

class SweepChartPicture : public ::testing::TestWithParam<bool> {};

TEST_P(SweepChartPicture, LinesAndErrorBars) {
  const SweepChartInput input = two_lines();
  const ChartPicture picture = draw_sweep_chart(input);
  const QImage image =
      GetParam() ? testing::svg_image(picture.svg) : testing::png_image(picture.png);
  const LaidOutChart chart(build_sweep_chart(input));
  EXPECT_TRUE(colour_near(image, chart.at(20, 0.65), Qt::black));  // halfway along a segment
  EXPECT_TRUE(colour_near(image, chart.at(40, 0.15), Qt::red));
  // The bar at 30 on the first line reaches from 0.3 to 0.7, and not beyond.
  // The bars stand on grid lines (dotted grey): a bar is near black, the grid is not.
  EXPECT_TRUE(colour_near(image, chart.at(30, 0.62), Qt::black, 1, 70));
  EXPECT_TRUE(colour_near(image, chart.at(30, 0.38), Qt::black, 1, 70));
  EXPECT_FALSE(colour_near(image, chart.at(30, 0.78), Qt::black, 1, 70));
  // The red bar at 50 from 0.05 to 0.15.
  EXPECT_TRUE(colour_near(image, chart.at(50, 0.13), Qt::red, 1, 70));
  EXPECT_FALSE(colour_near(image, chart.at(50, 0.22), Qt::red, 1, 70));
}

INSTANTIATE_TEST_SUITE_P(Formats, SweepChartPicture, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Svg" : "Png"; });

TEST(SweepChart, NamesTheParameterAndTheLines) {
  const std::string svg = draw_sweep_chart(two_lines()).svg;
  for (const char* text : {"against n_ini", "initial population size N_INI (animals)",
                           "probability of extinction in 100 years", "smax 0.9", "smax 0.95"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
}

int visible_markers(const LaidOutChart& chart) {
  if (!chart->legend()->isVisible()) return 0;
  int visible = 0;
  for (const QLegendMarker* marker : chart->legend()->markers())
    visible += marker->isVisible() ? 1 : 0;
  return visible;
}

TEST(SweepChart, OneEntryPerLineAndNoLegendForALoneLine) {
  ensure_chart_application();
  EXPECT_EQ(visible_markers(LaidOutChart(build_sweep_chart(two_lines()))), 2);
  SweepChartInput one = two_lines();
  one.lines.resize(1);
  one.lines[0].label.clear();
  EXPECT_EQ(visible_markers(LaidOutChart(build_sweep_chart(one))), 0);
  EXPECT_EQ(draw_sweep_chart(one).svg.find("estimate"), std::string::npos);
}

// A lone line keeps its error bars: the interval of the point at 30, from 0.3 to 0.7.
TEST(SweepChart, ALoneLineShowsItsIntervals) {
  SweepChartInput one = two_lines();
  one.lines.resize(1);
  one.lines[0].label.clear();
  const QImage image = testing::png_image(draw_sweep_chart(one).png);
  const LaidOutChart chart(build_sweep_chart(one));
  EXPECT_TRUE(colour_near(image, chart.at(30, 0.66), Qt::black, 1, 70));
  EXPECT_TRUE(colour_near(image, chart.at(30, 0.34), Qt::black, 1, 70));
}

}  // namespace
}  // namespace zentrel
