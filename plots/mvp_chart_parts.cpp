/*
 * Turns the points of an MvpChartInput into axes and series on a QChart that the caller has
 * already made. The range comes first: n_ini_range's result sets the ends of the N_INI axis, and
 * add_estimates scales its error-bar caps by it. Each bar is a series of its own, kept apart from
 * the one named line that joins the estimates.
 */
#include "plots/mvp_chart_parts.h"

#include <QLogValueAxis>
#include <algorithm>
#include <cmath>

#include "plots/chart_look.h"

namespace zentrel {

namespace {

// A vertical error bar whose caps reach `factor` times either side of x: the same width
// anywhere along a logarithmic axis.
QLineSeries* log_error_bar(double x, double low, double high, double factor, const QPen& pen) {
  auto* bar = new QLineSeries;
  bar->setPen(pen);
  const double left = x / factor, right = x * factor;
  // One stroke draws the whole bar: along the lower cap, back to its middle, up the stem, then out
  // to the left and across the upper cap. The order of the points matters, as a line series joins
  // them in turn.
  bar->replace(
      QList<QPointF>{{left, low}, {right, low}, {x, low}, {x, high}, {left, high}, {right, high}});
  return bar;
}

}  // namespace

NIniRange n_ini_range(const MvpChartInput& input) {
  NIniRange range;
  // The struct's high of 2 is the floor here, so no points, or a lone candidate at 1, still give
  // an axis with some length.
  for (const MvpPoint& p : input.points) range.high = std::max(range.high, p.n_ini);
  if (input.answer) range.high = std::max(range.high, *input.answer);
  // Half a doubling of room on each side; N_INI is never below 1.
  range.low /= std::sqrt(2.0);
  range.high *= std::sqrt(2.0);
  return range;
}

void add_n_ini_axis(QChart* chart, const NIniRange& range) {
  auto* x_axis = new QLogValueAxis;
  x_axis->setBase(2);
  x_axis->setTitleText("initial population size N_INI (animals, logarithmic scale)");
  x_axis->setTitleFont(chart_font());
  x_axis->setLabelsFont(chart_font());
  x_axis->setLabelFormat("%.0f");
  x_axis->setGridLinePen(QPen(Qt::gray, 1, Qt::DotLine));
  x_axis->setMinorTickCount(0);
  x_axis->setRange(range.low, range.high);
  chart->addAxis(x_axis, Qt::AlignBottom);
}

void add_estimates(QChart* chart, const std::vector<MvpPoint>& points, const NIniRange& range,
                   const QString& name) {
  // The 150th root of the range's ratio makes each half cap 1/150 of the axis. With a largest
  // N_INI of 64 the range is about 0.71 to 90.5, a ratio of 128, so the factor is about 1.033 and
  // the caps at 64 reach from about 62 to 66.
  const double cap = std::pow(range.high / range.low, 1.0 / 150);
  for (const MvpPoint& p : points)
    add_series(chart, log_error_bar(p.n_ini, p.low, p.high, cap, QPen(Qt::black, 1.5)), false);
  // The search tests candidates out of order: the line joins them from left to right.
  QList<QPointF> joined;
  for (const MvpPoint& p : points) joined.append(QPointF(p.n_ini, p.estimate));
  std::sort(joined.begin(), joined.end(),
            [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
  auto* estimate = new QLineSeries;
  estimate->setName(name);
  estimate->setPen(QPen(Qt::black, 2));
  estimate->setPointsVisible(true);
  estimate->replace(joined);
  add_series(chart, estimate);
}

QLineSeries* dashed(const QString& name, QPointF from, QPointF to, const QColor& colour) {
  auto* series = new QLineSeries;
  series->setName(name);
  series->setPen(QPen(colour, 2, Qt::DashLine));
  series->replace(QList<QPointF>{from, to});
  return series;
}

void add_answer(QChart* chart, const MvpChartInput& input) {
  if (input.answer)
    add_series(chart,
               dashed(QString("minimum viable N_INI = %1").arg(*input.answer),
                      QPointF(*input.answer, 0), QPointF(*input.answer, 1), QColor(0, 0, 200)));
}

}  // namespace zentrel
