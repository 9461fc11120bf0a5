// The differences in risk from the baseline: a point and an error bar per set, from the low to
// the high end of its interval, and the line of no difference.

#include <gtest/gtest.h>

#include "tests/support/chart_pixels.h"

namespace zentrel {
namespace {

using testing::colour_near;
using testing::LaidOutChart;

DifferenceChartInput three_sets() {
  DifferenceChartInput input;
  input.baseline = 2;
  input.caption = {"3", "zentrel-study --seed 3 --smax 0.85,0.9,0.95 --baseline 2"};
  input.points = {{1, 0.4, 0.3, 0.5}, {3, -0.3, -0.45, -0.15}};
  return input;
}

class DifferenceChartPicture : public ::testing::TestWithParam<bool> {};

TEST_P(DifferenceChartPicture, ErrorBarsReachTheirEndsAndNoFurther) {
  const ChartPicture picture = draw_difference_chart(three_sets());
  const QImage image =
      GetParam() ? testing::svg_image(picture.svg) : testing::png_image(picture.png);
  const LaidOutChart chart(build_difference_chart(three_sets()));
  // Set 1's bar from 0.3 to 0.5; set 3's from -0.45 to -0.15.
  EXPECT_TRUE(colour_near(image, chart.at(1, 0.33), Qt::black, 1, 70));
  EXPECT_TRUE(colour_near(image, chart.at(1, 0.47), Qt::black, 1, 70));
  EXPECT_FALSE(colour_near(image, chart.at(1, 0.58), Qt::black, 1, 70));
  EXPECT_TRUE(colour_near(image, chart.at(3, -0.42), Qt::black, 1, 70));
  EXPECT_FALSE(colour_near(image, chart.at(3, -0.05), Qt::black, 1, 70));
  // No bar at the baseline itself.
  EXPECT_FALSE(colour_near(image, chart.at(2, 0.3), Qt::black, 1, 70));
}

INSTANTIATE_TEST_SUITE_P(Formats, DifferenceChartPicture, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Svg" : "Png"; });

TEST(DifferenceChart, NamesTheBaseline) {
  const std::string svg = draw_difference_chart(three_sets()).svg;
  for (const char* text :
       {"minus set 2's, 95% intervals", "difference in extinction risk from set 2", "set"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace zentrel
