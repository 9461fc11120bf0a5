// The tornado chart: one bar per parameter, the strongest correlation on top, reaching left for a
// negative coefficient and right for a positive one.

#include <gtest/gtest.h>

#include "tests/support/chart_pixels.h"

namespace zentrel {
namespace {

using testing::colour_at;

TornadoChartInput one_measure() {
  return {{{"rmax", "p_extinct", 0.3}, {"smax", "p_extinct", -0.8}, {"beta_s", "p_extinct", 0.05}},
          {"11", "zentrel-study --seed 11 --sample lhs:200 --sensitivity prcc.csv"}};
}

// The pixel at value `v` on the horizontal axis, in the middle of row `row` counted from the top
// of `rows` equal rows.
QPointF bar_point(QChart* chart, double v, int row, int rows) {
  const QRectF plot = chart->plotArea();
  return {plot.left() + (v + 1) / 2 * plot.width(),
          plot.top() + (row + 0.5) * plot.height() / rows};
}

class TornadoChartPicture : public ::testing::TestWithParam<bool> {};

TEST_P(TornadoChartPicture, StrongestOnTopBarsOnTheirSide) {
  const TornadoChartInput input = one_measure();
  const ChartPicture picture = draw_tornado_chart(input);
  const QImage image =
      GetParam() ? testing::svg_image(picture.svg) : testing::png_image(picture.png);
  const testing::LaidOutChart chart(build_tornado_chart(input));
  QChart* c = chart.operator->();
  // Top row smax (-0.8), then rmax (0.3), then beta_s (0.05).
  EXPECT_EQ(colour_at(image, bar_point(c, -0.7, 0, 3)), QColor(Qt::black));
  EXPECT_EQ(colour_at(image, bar_point(c, 0.4, 0, 3)), QColor(Qt::white));
  EXPECT_EQ(colour_at(image, bar_point(c, 0.2, 1, 3)), QColor(Qt::black));
  EXPECT_EQ(colour_at(image, bar_point(c, -0.2, 1, 3)), QColor(Qt::white));
  EXPECT_EQ(colour_at(image, bar_point(c, 0.2, 2, 3)), QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Formats, TornadoChartPicture, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Svg" : "Png"; });

TEST(TornadoChart, EachMeasureIsABarSetInTheLegend) {
  TornadoChartInput input = one_measure();
  input.entries.push_back({"smax", "final_mean", 0.6});
  const std::string svg = draw_tornado_chart(input).svg;
  for (const char* text : {"partial rank correlation", "p_extinct", "final_mean", "smax", "rmax",
                           "beta_s", "--sample lhs:200"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace zentrel
