// The extinction risk chart: each set's line and its Wilson band where they belong, in the SVG
// as rendered and in the PNG.

#include <gtest/gtest.h>

#include "tests/support/chart_pixels.h"

namespace zentrel {
namespace {

using testing::colour_at;
using testing::colour_near;
using testing::LaidOutChart;

// Risk rising linearly to `end` by year 100, with a band of +-0.1.
RiskLine line(const std::string& label, double end) {
  RiskLine l;
  l.label = label;
  for (int y = 1; y <= 100; ++y) {
    const double risk = end * y / 100.0;
    l.risk.push_back(risk);
    l.low.push_back(std::max(0.0, risk - 0.1));
    l.high.push_back(std::min(1.0, risk + 0.1));
  }
  return l;
}

RiskChartInput two_sets() {
  return {{line("set 1: n_ini 10", 0.8), line("set 2: n_ini 50", 0.2)},
          {"4242", "zentrel-study --seed 4242 --n-ini 10,50"}};
}

class RiskChartPicture : public ::testing::TestWithParam<bool> {
 protected:
  QImage image(const ChartPicture& p) const {
    return GetParam() ? testing::svg_image(p.svg) : testing::png_image(p.png);
  }
};

TEST_P(RiskChartPicture, LinesInTheirColoursInsideTheirBands) {
  const RiskChartInput input = two_sets();
  const QImage picture = image(draw_risk_chart(input));
  const LaidOutChart chart(build_risk_chart(input));
  EXPECT_TRUE(colour_near(picture, chart.at(50, 0.4), Qt::black));
  EXPECT_TRUE(colour_near(picture, chart.at(80, 0.64), Qt::black));
  EXPECT_TRUE(colour_near(picture, chart.at(50, 0.1), Qt::red));
  // Halfway between the line and its band's edge: the band's tint, no line.
  const QColor grey_band = colour_at(picture, chart.at(60, 0.48 + 0.05));
  EXPECT_LT(grey_band.red(), 240);
  EXPECT_NEAR(grey_band.red(), grey_band.blue(), 8);
  const QColor red_band = colour_at(picture, chart.at(60, 0.12 + 0.05));
  EXPECT_GT(red_band.red(), red_band.blue() + 20);
  // Above every band: paper.
  EXPECT_EQ(colour_at(picture, chart.at(33, 0.93)), QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Formats, RiskChartPicture, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Svg" : "Png"; });

TEST(RiskChart, TitleAxesLegendAndCaptionAreText) {
  const std::string svg = draw_risk_chart(two_sets()).svg;
  for (const char* text : {"Extinction risk by year", "year (years since the start)",
                           "probability of extinction by that year", "set 1: n_ini 10",
                           "set 2: n_ini 50", "seed 4242", "zentrel-study --seed 4242"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
}

TEST(RiskChart, NoSetsStillGiveAChartWithAxes) {
  const ChartPicture picture = draw_risk_chart({{}, {"1", "zentrel-batch"}});
  EXPECT_NE(picture.svg.find("year (years since the start)"), std::string::npos);
  EXPECT_FALSE(testing::png_image(picture.png).isNull());
}

}  // namespace
}  // namespace zentrel
