// The risk against the initial population size, with its intervals, the accepted risk (when a
// goal) as a dashed line and the minimum viable population, when found, as a dashed line across.
// N_INI runs on a logarithmic axis of base 2: the search doubles it from 1, so its candidates lie
// evenly along the axis from 1 to many thousands.

#include <QLineSeries>
#include <QLogValueAxis>
#include <algorithm>
#include <cmath>

#include "plots/chart_builders.h"
#include "plots/chart_look.h"
#include "study/measure_table.h"

namespace zentrel {

namespace {

QLineSeries* dashed(const QString& name, QPointF from, QPointF to, const QColor& colour) {
  auto* series = new QLineSeries;
  series->setName(name);
  series->setPen(QPen(colour, 2, Qt::DashLine));
  series->replace(QList<QPointF>{from, to});
  return series;
}

// A vertical error bar whose caps reach `factor` times either side of x: the same width
// anywhere along a logarithmic axis.
QLineSeries* log_error_bar(double x, double low, double high, double factor, const QPen& pen) {
  auto* bar = new QLineSeries;
  bar->setPen(pen);
  const double left = x / factor, right = x * factor;
  bar->replace(
      QList<QPointF>{{left, low}, {right, low}, {x, low}, {x, high}, {left, high}, {right, high}});
  return bar;
}

}  // namespace

std::unique_ptr<QChart> build_mvp_chart(const MvpChartInput& input) {
  auto chart =
      make_chart("Minimum viable population: extinction risk against N_INI", input.caption);
  // The legend below the plot leaves it the picture's width: a label for every doubling up to
  // 2^14 fits there whole.
  chart->legend()->setAlignment(Qt::AlignBottom);
  double low = 1, high = 2;
  for (const MvpPoint& p : input.points) high = std::max(high, p.n_ini);
  if (input.answer) high = std::max(high, *input.answer);
  // Half a doubling of room on each side; N_INI is never below 1.
  low /= std::sqrt(2.0);
  high *= std::sqrt(2.0);
  auto* x_axis = new QLogValueAxis;
  x_axis->setBase(2);
  x_axis->setTitleText("initial population size N_INI (animals, logarithmic scale)");
  x_axis->setTitleFont(chart_font());
  x_axis->setLabelsFont(chart_font());
  x_axis->setLabelFormat("%.0f");
  x_axis->setGridLinePen(QPen(Qt::gray, 1, Qt::DotLine));
  x_axis->setMinorTickCount(0);
  x_axis->setRange(low, high);
  chart->addAxis(x_axis, Qt::AlignBottom);
  add_value_axis(chart.get(), Qt::AlignLeft,
                 to_qstring(at_horizon(describe(Measure::kExtinction).axis_title, input.horizon)),
                 0, 1);
  const double cap = std::pow(high / low, 1.0 / 150);
  for (const MvpPoint& p : input.points)
    add_series(chart.get(), log_error_bar(p.n_ini, p.low, p.high, cap, QPen(Qt::black, 1.5)),
               false);
  // The search tests candidates out of order: the line joins them from left to right.
  QList<QPointF> points;
  for (const MvpPoint& p : input.points) points.append(QPointF(p.n_ini, p.estimate));
  std::sort(points.begin(), points.end(),
            [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
  auto* estimate = new QLineSeries;
  estimate->setName(to_qstring("estimate, " + input.level + " interval"));
  estimate->setPen(QPen(Qt::black, 2));
  estimate->setPointsVisible(true);
  estimate->replace(points);
  add_series(chart.get(), estimate);
  if (input.risk_goal)
    add_series(chart.get(),
               dashed(QString("accepted risk %1").arg(input.risk_line),
                      QPointF(low, input.risk_line), QPointF(high, input.risk_line), Qt::red));
  if (input.answer)
    add_series(chart.get(),
               dashed(QString("minimum viable N_INI = %1").arg(*input.answer),
                      QPointF(*input.answer, 0), QPointF(*input.answer, 1), QColor(0, 0, 200)));
  return chart;
}

}  // namespace zentrel
