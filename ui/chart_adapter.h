#pragma once

// A chart widget with the settings of one of the window's two charts: its two line series,
// axes, legend and stored bounds. Whenever the series change, the axes take the view range that
// the chart's points and bounds give.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <array>
#include <span>

#include "batch/batch_observer.h"
#include "chart_data/chart_view_range.h"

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

  // Series `index` is to hold exactly `points`, dropping points appended and not yet shown. The
  // series receives them at the next show_pending().
  void replace_points(int index, std::span<const ChartPoint> points);
  // Adds `point` after the last point of series `index`, at the next show_pending().
  void append_point(int index, ChartPoint point);
  // Hands the replaced and appended points to their series: once per series, after the axes have
  // taken their new range, so that the chart lays out each line and the axes once. Changing a
  // series or an axis makes the chart lay out its lines again, while the chart is only drawn
  // when events are handled: call before events are handled and whenever the series must be
  // read.
  void show_pending();

  const ChartExtent& extent() const { return settings_.extent; }
  // Sets the stored vertical maximum; the chart returns to its full view.
  void set_extent_ymax(double value);
  // The years along the horizontal axis, 0 to `years`: a model file's horizon (100 without one).
  void set_year_span(double years);

  // The range the axes show now.
  ChartViewRange view_range() const { return applied_; }

 private:
  void set_view_range(const ChartViewRange& range);
  void set_tick_intervals();
  void place_legend();

  QChartView* view_;
  std::array<QLineSeries*, 2> series_{};
  // What show_pending() hands over: a replacement list per series (if `replaced_`), then the
  // appended points.
  std::array<bool, 2> replaced_{};
  std::array<QList<QPointF>, 2> replacement_;
  std::array<QList<QPointF>, 2> appended_;
  QValueAxis* x_axis_ = nullptr;
  QValueAxis* y_axis_ = nullptr;
  ChartLegend* legend_ = nullptr;
  QGraphicsSimpleTextItem* title_ = nullptr;
  ChartRangeSettings settings_;
  ChartViewRange applied_{};
};

}  // namespace zentrel
