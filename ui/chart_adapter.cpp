/*
 * Runs one two-series line chart: it builds the axes, title and legend, then keeps the visible
 * range in step with the points. Incoming points first wait in per-series buffers; show_pending()
 * merges them with what the series already hold, derives one range from both series and hands the
 * result to Qt. Every range change goes through set_view_range(), which remembers the range in
 * applied_ and recomputes the tick steps from it. Qt's plotAreaChanged signal triggers the tick
 * steps and the legend position again, because both depend on the plot's size in pixels.
 */
#include "ui/chart_adapter.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "chart_style/chart_style.h"
#include "ui/chart_legend.h"

namespace zentrel {

namespace {

// Pixels between the plot area and the legend. The right margin and place_legend() both use it, so
// the room reserved matches the position.
constexpr int kLegendGap = 8;

// The entries follow the order in `look`, not the reversed order in which the series join the
// chart. The chart is the item's parent and so deletes it.
ChartLegend* make_legend(QChart* chart, const ChartLook& look, const QFont& font) {
  std::vector<LegendEntry> entries;
  for (const SeriesLook& s : look.series) entries.push_back({s.title, QPen(s.colour, s.width)});
  return new ChartLegend(std::move(entries), font, chart);
}

QValueAxis* make_axis(const QString& title, const QFont& font) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setTitleVisible(!title.isEmpty());
  style_value_axis(axis, font);
  return axis;
}

// Round steps, at most about one label per `spacing` pixels of an axis `length` pixels long.
double axis_tick_interval(AxisRange range, qreal length, qreal spacing) {
  // A 420 pixel axis at spacing 50 asks for floor(8.4) = 8 steps. The floor of 2 keeps the count
  // usable while the plot area is still tiny or empty.
  return tick_interval(range.low, range.high, std::max(2.0, std::floor(length / spacing)));
}

}  // namespace

ChartLook population_chart_look() {
  return {"",
          "year",
          "population size",
          population_chart_range_settings(),
          {SeriesLook{"current run", line_colour(0), 1}, SeriesLook{"average", line_colour(1), 2}}};
}

ChartLook rates_chart_look() {
  return {
      "density dependent demographic rates",
      "population size",
      "",
      rates_chart_range_settings(),
      {SeriesLook{"reproduction", line_colour(0), 1}, SeriesLook{"survival", line_colour(1), 1}}};
}

ChartAdapter::ChartAdapter(QChartView* view, const ChartLook& look)
    : QObject(view), view_(view), settings_(look.range) {
  auto* chart = new QChart;
  style_chart(chart, view->palette().color(QPalette::Window));
  chart->legend()->hide();
  if (!look.title.isEmpty()) {
    // Centred over the whole chart, legend included.
    title_ = new QGraphicsSimpleTextItem(look.title, chart);
    title_->setFont(view->font());
    title_->setBrush(title_colour());
  }
  x_axis_ = make_axis(look.x_title, view->font());
  y_axis_ = make_axis(look.y_title, view->font());
  chart->addAxis(x_axis_, Qt::AlignBottom);
  chart->addAxis(y_axis_, Qt::AlignLeft);
  // Series added later are drawn over earlier ones: the second series goes in first.
  for (int index = 1; index >= 0; --index) {
    auto* series = new QLineSeries;
    series->setName(look.series[index].title);
    series->setPen(QPen(look.series[index].colour, look.series[index].width));
    series->setUseOpenGL(false);
    chart->addSeries(series);
    series->attachAxis(x_axis_);
    series->attachAxis(y_axis_);
    series_[index] = series;
  }
  legend_ = make_legend(chart, look, view->font());
  const int title_height = title_ ? int(std::ceil(title_->boundingRect().height())) : 0;
  // Qt lays the plot out inside these margins, so the title above and the legend at the right get
  // space that the plot never covers.
  chart->setMargins(
      QMargins(2, 2 + title_height, kLegendGap + int(std::ceil(legend_->width())), 2));
  connect(chart, &QChart::plotAreaChanged, this, &ChartAdapter::place_legend);
  connect(chart, &QChart::plotAreaChanged, this, &ChartAdapter::set_tick_intervals);
  view->setChart(chart);
  view->setRenderHint(QPainter::Antialiasing);
  // NaN equals nothing, itself included, so the first set_view_range() cannot take its early
  // return and the axes do get a range.
  applied_ = {{NAN, NAN}, {NAN, NAN}};
  set_view_range(ViewRangeBuilder().finish(settings_));
  place_legend();
}

void ChartAdapter::replace_points(int index, std::span<const ChartPoint> points) {
  QList<QPointF>& list = replacement_[index];
  list.clear();
  list.reserve(qsizetype(points.size()));
  for (const ChartPoint& p : points) list.append(QPointF(p.x, p.y));
  replaced_[index] = true;
  // Points appended before the replacement belong to the old contents; those appended afterwards
  // follow the new list.
  appended_[index].clear();
}

void ChartAdapter::append_point(int index, ChartPoint point) {
  appended_[index].append(QPointF(point.x, point.y));
}

void ChartAdapter::show_pending() {
  std::array<bool, 2> changed{};
  std::array<QList<QPointF>, 2> points;
  for (std::size_t index = 0; index < series_.size(); ++index) {
    changed[index] = replaced_[index] || !appended_[index].isEmpty();
    // Without a replacement the merge starts from the points already shown: 3 shown and 2 appended
    // give a list of 5, which later replaces the series whole.
    points[index] = replaced_[index] ? std::move(replacement_[index]) : series_[index]->points();
    points[index] += appended_[index];
    replaced_[index] = false;
    replacement_[index].clear();
    appended_[index].clear();
    // The same points again would only make the chart lay out the same line.
    if (changed[index] && points[index] == series_[index]->points()) changed[index] = false;
  }
  if (!changed[0] && !changed[1]) return;
  // Unchanged series count too, since both share the axes.
  ViewRangeBuilder builder;
  for (const QList<QPointF>& list : points)
    for (const QPointF& p : list) builder.add_point(p.x(), p.y());
  const ChartViewRange range = builder.finish(settings_);
  if (range != applied_) {
    // A new range lays out every line that holds points: empty the ones about to change first.
    for (std::size_t index = 0; index < series_.size(); ++index)
      if (changed[index] && series_[index]->count() > 0) series_[index]->clear();
    set_view_range(range);
  }
  for (std::size_t index = 0; index < series_.size(); ++index)
    if (changed[index]) series_[index]->replace(points[index]);
}

void ChartAdapter::set_extent_ymax(double value) {
  settings_.extent.YMax = value;
  view_->chart()->zoomReset();
  // The bound is not in use: the range stays what the points give, and they have not changed.
}

void ChartAdapter::set_year_span(double years) {
  if (settings_.extent.XMax == years) return;
  settings_.extent.XMax = years;
  settings_.x_axis_values = {0.0, years};
  // Built from the points the series hold now; buffered ones enter the range at the next
  // show_pending().
  ViewRangeBuilder builder;
  for (const QLineSeries* series : series_)
    for (const QPointF& p : series->points()) builder.add_point(p.x(), p.y());
  set_view_range(builder.finish(settings_));
}

void ChartAdapter::set_view_range(const ChartViewRange& range) {
  if (range == applied_) return;
  // Stored before the axes change, because set_tick_intervals() reads applied_, also when a layout
  // change calls it.
  applied_ = range;
  x_axis_->setRange(range.x.low, range.x.high);
  y_axis_->setRange(range.y.low, range.y.high);
  set_tick_intervals();
}

void ChartAdapter::set_tick_intervals() {
  const QRectF plot = view_->chart()->plotArea();
  // Labels along the horizontal axis sit side by side and need more room, 50 pixels, than stacked
  // ones, 30.
  x_axis_->setTickInterval(axis_tick_interval(applied_.x, plot.width(), 50));
  y_axis_->setTickInterval(axis_tick_interval(applied_.y, plot.height(), 30));
}

void ChartAdapter::place_legend() {
  const QRectF plot = view_->chart()->plotArea();
  legend_->setPos(plot.right() + kLegendGap, plot.top());
  if (title_) {
    const qreal width = view_->chart()->size().width();
    title_->setPos((width - title_->boundingRect().width()) / 2, 2);
  }
}

}  // namespace zentrel
