// Every set's risk in one chart: a point and an error bar per set from the low to the high end
// of its interval, at the set's number or at its value of the one varied input; with 200 sets
// the marks stay apart.

#include <gtest/gtest.h>

#include "tests/support/chart_pixels.h"

namespace zentrel {
namespace {

using testing::colour_near;
using testing::LaidOutChart;

const ChartCaption kCaption{"3", "zentrel-study --seed 3 --smax 0.5,0.7,0.9"};

SetRiskChartInput three_sets(bool by_set) {
  SetRiskChartInput input;
  input.by_set = by_set;
  input.x_title = by_set ? "set" : "Smax, maximum survival probability";
  input.caption = kCaption;
  const double x[] = {by_set ? 1 : 0.5, by_set ? 2 : 0.7, by_set ? 3 : 0.9};
  // 2 of 4 runs extinct: Wilson 0.15 to 0.85; 0 of 10: 0 to 0.2775; 4 of 4: 0.5101 to 1.
  input.points = {{x[0], 0.5, 0.15, 0.85}, {x[1], 0, 0, 0.2775}, {x[2], 1, 0.5101, 1}};
  return input;
}

class SetRiskChartPicture : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(SetRiskChartPicture, ErrorBarsReachTheirEndsAndNoFurther) {
  const auto [svg, by_set] = GetParam();
  const ChartPicture picture = draw_set_risk_chart(three_sets(by_set));
  const QImage image = svg ? testing::svg_image(picture.svg) : testing::png_image(picture.png);
  const LaidOutChart chart(build_set_risk_chart(three_sets(by_set)));
  const double x1 = by_set ? 1 : 0.5, x2 = by_set ? 2 : 0.7, x3 = by_set ? 3 : 0.9;
  EXPECT_TRUE(colour_near(image, chart.at(x1, 0.2), Qt::black, 1, 70));
  EXPECT_TRUE(colour_near(image, chart.at(x1, 0.8), Qt::black, 1, 70));
  EXPECT_FALSE(colour_near(image, chart.at(x1, 0.93), Qt::black, 1, 70));
  EXPECT_FALSE(colour_near(image, chart.at(x1, 0.07), Qt::black, 1, 70));
  EXPECT_TRUE(colour_near(image, chart.at(x2, 0.22), Qt::black, 1, 70));
  EXPECT_FALSE(colour_near(image, chart.at(x2, 0.4), Qt::black, 1, 70));
  EXPECT_TRUE(colour_near(image, chart.at(x3, 0.6), Qt::black, 1, 70));
  EXPECT_FALSE(colour_near(image, chart.at(x3, 0.42), Qt::black, 1, 70));
  // Halfway between two sets nothing is drawn.
  EXPECT_FALSE(colour_near(image, chart.at((x1 + x2) / 2, 0.5), Qt::black, 1, 70));
}

INSTANTIATE_TEST_SUITE_P(Formats, SetRiskChartPicture,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Svg" : "Png") +
                                  (std::get<1>(info.param) ? "BySet" : "ByValue");
                         });

TEST(SetRiskChart, TwoHundredSetsStayApart) {
  SetRiskChartInput input{"set", true, {}, kCaption};
  for (int s = 1; s <= 200; ++s) input.points.push_back({double(s), 0.4, 0.2, 0.6});
  const QImage image = testing::png_image(draw_set_risk_chart(input).png);
  const LaidOutChart chart(build_set_risk_chart(input));
  // About 3.5 pixels a set: each bar is drawn, and the gap between two bars is left white.
  for (const int s : {1, 100, 199}) {
    EXPECT_TRUE(colour_near(image, chart.at(s, 0.3), Qt::black, 1, 140)) << s;
    EXPECT_FALSE(colour_near(image, chart.at(s + 0.5, 0.3), Qt::black, 0, 140)) << s;
  }
  // Nothing above the highest end.
  EXPECT_FALSE(colour_near(image, chart.at(100, 0.7), Qt::black, 2, 140));
}

TEST(SetRiskChart, TitlesSayWhatIsShown) {
  const std::string svg = draw_set_risk_chart(three_sets(false)).svg;
  for (const char* text : {"Extinction risk in 100 years of each set, 95% intervals",
                           "Smax, maximum survival probability"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace zentrel
