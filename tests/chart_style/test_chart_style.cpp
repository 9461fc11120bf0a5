// The look the window's charts and the pictures share: round tick steps, the line colours, and
// what styling an axis and a chart sets.

#include "chart_style/chart_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QChart>
#include <QFont>
#include <QPen>
#include <QValueAxis>
#include <limits>
#include <set>

namespace zentrel {
namespace {

// The share is the range divided by count: 0 to 73 in 10 gives 7.3, which rounds up to a step of
// 10.
struct TickCase {
  const char* name;
  double low;
  double high;
  double count;
  double interval;  // the smallest of 1, 2 or 5 times a power of ten that is at least the share
};

class TickInterval : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickInterval, IsTheSmallestRoundStepAtLeastTheShare) {
  const TickCase& c = GetParam();
  // Steps such as 0.2 and 0.05 have no exact binary form, so the comparison allows a few units in
  // the last place.
  EXPECT_DOUBLE_EQ(tick_interval(c.low, c.high, c.count), c.interval);
}

// A share that is already round must stay as it is: 0 to 50 in 10 gives 5, not 10. Going up, 0 to
// 1 in 6 is about 0.17 and gives 0.2, and 0.5 to 0.75 in 10 is 0.025 and gives 0.05. Empty,
// reversed and not-a-number ranges have no usable share and give 1.
INSTANTIATE_TEST_SUITE_P(
    Ranges, TickInterval,
    ::testing::Values(TickCase{"years_in_ten", 0, 100, 10, 10},
                      TickCase{"share_exactly_five", 0, 50, 10, 5},
                      TickCase{"share_exactly_two", 0, 20, 10, 2},
                      TickCase{"share_above_five_gives_ten", 0, 73, 10, 10},
                      TickCase{"share_above_one_gives_two", 0, 13, 10, 2},
                      TickCase{"share_above_two_gives_five", 0, 23, 10, 5},
                      TickCase{"probability_in_six", 0, 1, 6, 0.2},
                      TickCase{"correlation_in_ten", -1, 1, 10, 0.2},
                      TickCase{"thousands", 0, 1000, 4, 500},
                      TickCase{"share_above_five_hundred", 0, 1200, 2, 1000},
                      TickCase{"small_range_off_zero", 0.5, 0.75, 10, 0.05},
                      TickCase{"empty_range", 5, 5, 10, 1}, TickCase{"reversed_range", 5, 1, 10, 1},
                      TickCase{"not_a_number", std::numeric_limits<double>::quiet_NaN(), 1, 10, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineColour, IsBlackThenRedThenEightDistinctColoursOverAndOver) {
  EXPECT_EQ(line_colour(0), QColor(Qt::black));
  EXPECT_EQ(line_colour(1), QColor(Qt::red));
  // QColor has no ordering, so the set holds the plain QRgb values.
  std::set<QRgb> seen;
  for (int i = 0; i < 8; ++i) seen.insert(line_colour(i).rgb());
  EXPECT_EQ(seen.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(line_colour(i + 8), line_colour(i)) << i;
}

TEST(TitleColour, IsBlue) {
  EXPECT_EQ(title_colour(), QColor(Qt::blue));
}

TEST(StyleValueAxis, SetsFontsLabelsGridAndTicks) {
  QValueAxis axis;
  QFont font("Sans");
  // A fractional size, so a font that lost its half point on the way to the axis would compare
  // unequal.
  font.setPointSizeF(13.5);
  style_value_axis(&axis, font);
  EXPECT_EQ(axis.titleFont(), font);
  EXPECT_EQ(axis.labelsFont(), font);
  // %g drops trailing zeros, so a tick at 0.2 is not labelled 0.200000.
  EXPECT_EQ(axis.labelFormat(), "%g");
  EXPECT_EQ(axis.gridLinePen().style(), Qt::DotLine);
  EXPECT_EQ(axis.gridLinePen().color(), QColor(Qt::gray));
  EXPECT_EQ(axis.gridLinePen().width(), 1);
  EXPECT_EQ(axis.minorTickCount(), 0);
  // Dynamic ticks are counted from the anchor in steps of the tick interval. With the anchor at 0
  // they fall on multiples of the interval, wherever the visible range begins.
  EXPECT_EQ(axis.tickType(), QValueAxis::TicksDynamic);
  EXPECT_EQ(axis.tickAnchor(), 0.0);
}

TEST(StyleChart, SquareCornersOnTheBackgroundWithoutPlotAreaOrAnimation) {
  QChart chart;
  // Roundness and animations are first set to values style_chart must undo. A new chart has no
  // animation, so without this the last check would pass even if style_chart left the option
  // alone.
  chart.setBackgroundRoundness(5);
  chart.setAnimationOptions(QChart::AllAnimations);
  style_chart(&chart, QColor(12, 34, 56));
  EXPECT_EQ(chart.backgroundBrush().color(), QColor(12, 34, 56));
  EXPECT_EQ(chart.backgroundRoundness(), 0);
  EXPECT_FALSE(chart.isPlotAreaBackgroundVisible());
  EXPECT_EQ(chart.animationOptions(), QChart::NoAnimation);
}

}  // namespace
}  // namespace zentrel

// An application object for the fonts and the chart, on the offscreen platform unless another
// one is asked for.
int main(int argc, char** argv) {
  // Must come before the QApplication, which chooses its platform plugin while it is constructed.
  // A value already in the environment is kept; an empty one counts as not set.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Takes the test framework's own flags out of argc and argv, so the application sees only what
  // is left.
  testing::InitGoogleTest(&argc, argv);
  // QApplication keeps a reference to argc and uses argv, so both must outlive it; as parameters
  // of main they do.
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
