// The extinction risk chart: each set's line and its Wilson band where they belong, in the SVG
// as rendered and in the PNG.

#include <gtest/gtest.h>

#include "tests/support/chart_pixels.h"

namespace zentrel {
namespace {

using testing::colour_at;
using testing::colour_near;
using testing::LaidOutChart;

// Risk rising linearly from 0 in year 0 to `end` by year 100, with a band of +-0.1.
RiskLine line(const std::string& label, double end) {
  RiskLine l;
  l.label = label;
  for (int y = 0; y <= 100; ++y) {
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

// One batch's line well above the bottom edge after year 30 (its band starts at 0.14), with
// harvest every other year from 30 to 90 and supplementation in three years, one a harvest year.
RiskChartInput marked_batch() {
  RiskChartInput input{{line("this batch", 0.8)}, {"7", "zentrel-batch --seed 7"}};
  input.marks = {{"harvest years", {}}, {"supplement years", {40, 41, 75}}};
  for (int year = 30; year <= 90; year += 2) input.marks[0].years.push_back(year);
  return input;
}

const QColor kHarvestColour(220, 110, 0);
const QColor kSupplementColour(0, 160, 100);

TEST_P(RiskChartPicture, YearMarksAlongTheBottomEdge) {
  const RiskChartInput input = marked_batch();
  const QImage picture = image(draw_risk_chart(input));
  const LaidOutChart chart(build_risk_chart(input));
  for (const int year : {30, 40, 62, 90})
    EXPECT_TRUE(colour_near(picture, chart.at(year, 0.02), kHarvestColour, 1)) << year;
  // Supplementation above the harvest's row, so a year with both shows both.
  for (const int year : {40, 41, 75})
    EXPECT_TRUE(colour_near(picture, chart.at(year, 0.065), kSupplementColour, 1)) << year;
  // Between two harvest years, above a harvest mark, and where a harvest year has no
  // supplementation: paper.
  for (const QPointF& where : {chart.at(31, 0.02), chart.at(52, 0.12), chart.at(52, 0.065)})
    EXPECT_EQ(colour_at(picture, where), QColor(Qt::white)) << where.x() << " " << where.y();
}

TEST_P(RiskChartPicture, NoYearsNoMarks) {
  RiskChartInput input = marked_batch();
  for (MarkedYears& marks : input.marks) marks.years.clear();
  const QImage picture = image(draw_risk_chart(input));
  const LaidOutChart chart(build_risk_chart(input));
  for (const int year : {30, 62, 90})
    EXPECT_FALSE(colour_near(picture, chart.at(year, 0.02), kHarvestColour, 1)) << year;
  for (const int year : {41, 75})
    EXPECT_FALSE(colour_near(picture, chart.at(year, 0.065), kSupplementColour, 1)) << year;
}

INSTANTIATE_TEST_SUITE_P(Formats, RiskChartPicture, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Svg" : "Png"; });

TEST(RiskChart, TitleAxesLegendAndCaptionAreText) {
  const std::string svg = draw_risk_chart(two_sets()).svg;
  for (const char* text :
       {"Extinction risk by year", ">year<", "probability of extinction by that year",
        "set 1: n_ini 10", "set 2: n_ini 50", "seed 4242", "zentrel-study --seed 4242"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  // Each axis says its thing once.
  EXPECT_EQ(svg.find("years since the start"), std::string::npos);
}

// One legend entry per kind of mark, beside the plot or below it with long labels, and none
// without marks.
TEST(RiskChart, YearMarksHaveOneLegendEntryEach) {
  RiskChartInput input = marked_batch();
  const auto count = [](const std::string& svg, const std::string& text) {
    int n = 0;
    for (auto at = svg.find(text); at != std::string::npos; at = svg.find(text, at + 1)) ++n;
    return n;
  };
  for (const char* label : {"this batch", "this batch, with a label too long for the legend"}) {
    input.lines.front().label = label;
    const std::string svg = draw_risk_chart(input).svg;
    EXPECT_EQ(count(svg, ">harvest years<"), 1) << label;
    EXPECT_EQ(count(svg, ">supplement years<"), 1) << label;
  }
  const std::string plain = draw_risk_chart(two_sets()).svg;
  EXPECT_EQ(plain.find("harvest years"), std::string::npos);
  EXPECT_EQ(plain.find("supplement years"), std::string::npos);
}

// The scenario's line under the command, in the caption's room: the plot gives way to it.
TEST(RiskChart, ScenarioLineBelowTheCommand) {
  RiskChartInput input = two_sets();
  const std::string plain = draw_risk_chart(input).svg;
  const double plain_bottom = LaidOutChart(build_risk_chart(input)).at(0, 0).y();
  input.caption.scenario = "Scenario: catastrophe-p 0.1, catastrophe-s 0.5, catastrophe-r 1";
  const std::string svg = draw_risk_chart(input).svg;
  const auto command = svg.find("zentrel-study --seed 4242");
  const auto scenario = svg.find(">" + input.caption.scenario + "<");
  ASSERT_NE(command, std::string::npos);
  ASSERT_NE(scenario, std::string::npos);
  EXPECT_LT(command, scenario);
  EXPECT_EQ(plain.find("Scenario:"), std::string::npos);
  EXPECT_LT(LaidOutChart(build_risk_chart(input)).at(0, 0).y(), plain_bottom - 5);
}

TEST(RiskChart, NoSetsStillGiveAChartWithAxes) {
  const ChartPicture picture = draw_risk_chart({{}, {"1", "zentrel-batch"}});
  EXPECT_NE(picture.svg.find(">year<"), std::string::npos);
  EXPECT_FALSE(testing::png_image(picture.png).isNull());
}

}  // namespace
}  // namespace zentrel
