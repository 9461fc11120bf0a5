// The chart adapter hands the batch's points to its series at show_pending(): replacements and
// appended points in the order given, each series once, the axes' range set once and first.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>
#include <vector>

#include "ui/chart_adapter.h"

namespace zentrel {
namespace {

// Gives the heights in series order; the x values are not compared.
std::vector<double> ys_of(const QLineSeries* series) {
  std::vector<double> ys;
  for (const QPointF& p : series->points()) ys.push_back(p.y());
  return ys;
}

// What the chart's series and axes are told, in order.
class ChartAdapterTest : public ::testing::Test {
 protected:
  ChartAdapterTest() : adapter(&view, population_chart_look()) {
    // The index is captured by value because the signals arrive after the loop has ended. Qt sends
    // pointsReplaced once for a whole replacement but pointAdded for each appended point, so the
    // log tells the two ways of filling a series apart.
    for (int index = 0; index < 2; ++index) {
      QObject::connect(adapter.series(index), &QXYSeries::pointsReplaced, &view,
                       [this, index] { log.push_back("replace " + std::to_string(index)); });
      QObject::connect(adapter.series(index), &QXYSeries::pointsRemoved, &view,
                       [this, index] { log.push_back("clear " + std::to_string(index)); });
      QObject::connect(adapter.series(index), &QXYSeries::pointAdded, &view,
                       [this, index] { log.push_back("add " + std::to_string(index)); });
    }
    QObject::connect(adapter.y_axis(), &QValueAxis::rangeChanged, &view, [this](qreal, qreal high) {
      log.push_back("y to " + std::to_string(int(high)));
    });
  }

  // Numbers the points from x = 1: line({3, 4}) gives (1, 3) and (2, 4).
  static std::vector<ChartPoint> line(std::initializer_list<double> ys) {
    std::vector<ChartPoint> points;
    double x = 1;
    for (double y : ys) points.push_back({x++, y});
    return points;
  }

  // Declared before the adapter, whose constructor takes its address.
  QChartView view;
  ChartAdapter adapter;
  std::vector<std::string> log;
};

TEST_F(ChartAdapterTest, SeriesChangeOnlyWhenThePendingPointsAreShown) {
  adapter.replace_points(0, line({3, 4}));
  adapter.append_point(0, {3, 5});
  adapter.append_point(1, {1, 2});
  EXPECT_EQ(adapter.series(0)->count(), 0);
  EXPECT_EQ(adapter.series(1)->count(), 0);
  // Still the range of an empty chart, although points up to 5 are waiting.
  EXPECT_EQ(adapter.view_range(), (ChartViewRange{{0, 100}, {0, 2}}));
  EXPECT_TRUE(log.empty());
  adapter.show_pending();
  EXPECT_THAT(ys_of(adapter.series(0)), ::testing::ElementsAre(3, 4, 5));
  EXPECT_THAT(ys_of(adapter.series(1)), ::testing::ElementsAre(2));
  EXPECT_EQ(adapter.view_range(), (ChartViewRange{{0, 100}, {0, 5}}));
  EXPECT_EQ(adapter.y_axis()->max(), 5);
}

// Appended points keep the order of the calls, even where their x values start again at 1. The
// range follows the points now shown: it ends at 6, not at the dropped 9 or at the 8 shown
// earlier.
TEST_F(ChartAdapterTest, AppendedPointsFollowWhatTheSeriesHeldAndAReplacementDropsThem) {
  adapter.replace_points(0, line({1, 2}));
  adapter.show_pending();
  adapter.append_point(0, {1, 7});
  adapter.append_point(0, {2, 8});
  adapter.show_pending();
  EXPECT_THAT(ys_of(adapter.series(0)), ::testing::ElementsAre(1, 2, 7, 8));
  adapter.append_point(0, {3, 9});
  adapter.replace_points(0, line({6}));  // drops the 9
  adapter.append_point(0, {2, 4});
  adapter.show_pending();
  EXPECT_THAT(ys_of(adapter.series(0)), ::testing::ElementsAre(6, 4));
  EXPECT_EQ(adapter.view_range(), (ChartViewRange{{0, 100}, {0, 6}}));
}

TEST_F(ChartAdapterTest, EachChangedSeriesIsReplacedOnceAfterTheAxesTookTheirRange) {
  adapter.replace_points(0, line({1, 2}));
  adapter.replace_points(1, line({1, 3}));
  adapter.show_pending();
  // Forgets the first fill, which took the axis to 3, so the log holds just the step from 3 to 9.
  log.clear();
  // A new range: the changed series are emptied, the axes move, then each series is filled.
  adapter.replace_points(0, line({4, 9, 2}));
  adapter.replace_points(1, line({2, 5, 2}));
  adapter.show_pending();
  EXPECT_THAT(log,
              ::testing::ElementsAre("clear 0", "clear 1", "y to 9", "replace 0", "replace 1"));
  log.clear();
  // The same range: only the changed series, nothing else.
  adapter.replace_points(0, line({9, 1}));
  adapter.show_pending();
  EXPECT_THAT(log, ::testing::ElementsAre("replace 0"));
  log.clear();
  // The same points again, and nothing pending: no change at all.
  adapter.replace_points(1, line({2, 5, 2}));
  adapter.show_pending();
  // The second call finds nothing pending and must be silent as well.
  adapter.show_pending();
  EXPECT_TRUE(log.empty());
  EXPECT_THAT(ys_of(adapter.series(1)), ::testing::ElementsAre(2, 5, 2));
}

// Points that all lie at zero would give an axis without height, so the range opens to -1 and 1.
// With no points left it goes back to 0 and 2, not to the last range shown.
TEST_F(ChartAdapterTest, EmptiedSeriesGiveTheEmptyRangeBack) {
  adapter.replace_points(0, line({0, 0}));
  adapter.show_pending();
  EXPECT_EQ(adapter.view_range(), (ChartViewRange{{0, 100}, {-1, 1}}));
  adapter.replace_points(0, {});
  adapter.show_pending();
  EXPECT_EQ(adapter.series(0)->count(), 0);
  EXPECT_EQ(adapter.view_range(), (ChartViewRange{{0, 100}, {0, 2}}));
}

// The stored maximum and the visible range are separate: after the call one is 250 and the other
// still ends at 3.
TEST_F(ChartAdapterTest, RaisingTheStoredMaximumLeavesRangeAndSeriesAlone) {
  adapter.replace_points(1, line({3}));
  adapter.show_pending();
  log.clear();
  adapter.set_extent_ymax(250);
  EXPECT_EQ(adapter.extent().YMax, 250);
  EXPECT_EQ(adapter.view_range(), (ChartViewRange{{0, 100}, {0, 3}}));
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace zentrel
