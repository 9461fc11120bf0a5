#pragma once

// A chart widget with the settings of one of the window's two charts: its two line series,
// axes, legend and stored bounds. Whenever a series changes, the axes take the view range that
// the chart's points and bounds give.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <array>
#include <span>

#include "batch/batch_observer.h"
#include "results/chart_view_range.h"

class QChartView;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QValueAxis;

namespace zentrel {

class ChartLegend;

struct SeriesLook {
  QString title;
  QColor colour;
  int width;
};

struct ChartLook {
  QString title;  // empty: none
  QString x_title;
  QString y_title;  // empty: none
  ChartRangeSettings range;
  std::array<SeriesLook, 2> series;
};

// The population chart: current run and average over the years.
ChartLook population_chart_look();
// The rates chart: reproduction and survival over the population size.
ChartLook rates_chart_look();

class ChartAdapter : public QObject {
 public:
  // Sets up a chart of `look` in `view`.
  ChartAdapter(QChartView* view, const ChartLook& look);

  QLineSeries* series(int index) const { return series_[index]; }
  QValueAxis* x_axis() const { return x_axis_; }
  QValueAxis* y_axis() const { return y_axis_; }
  const ChartLegend* legend() const { return legend_; }
  const QGraphicsSimpleTextItem* title() const { return title_; }

  // Empties series `index` and fills it with `points`, in one update. Points appended to it and
  // not yet handed over are dropped.
  void replace_points(int index, std::span<const ChartPoint> points);
  // Adds `point` after the last point of series `index`. The series receives it at the next
  // hand_over_appended(): every single append would make the chart rebuild the whole line, while
  // a chart is only drawn when events are handled.
  void append_point(int index, ChartPoint point);
  // Hands the appended points to their series, one update per series. Call before events are
  // handled and when the batch is over.
  void hand_over_appended();

  const ChartExtent& extent() const { return settings_.extent; }
  // Sets the stored vertical maximum; the chart returns to its full view.
  void set_extent_ymax(double value);

  // The range the axes show now.
  ChartViewRange view_range() const { return applied_; }

 private:
  void apply_view_range();
  void set_tick_intervals();
  void place_legend();

  QChartView* view_;
  std::array<QLineSeries*, 2> series_{};
  std::array<QList<QPointF>, 2> appended_;
  QValueAxis* x_axis_ = nullptr;
  QValueAxis* y_axis_ = nullptr;
  ChartLegend* legend_ = nullptr;
  QGraphicsSimpleTextItem* title_ = nullptr;
  ChartRangeSettings settings_;
  ChartViewRange applied_{};
};

}  // namespace zentrel
