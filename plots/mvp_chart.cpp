// The risk against the initial population size, with its intervals, the accepted risk as a
// dashed line and the minimum viable population, when found, as a dashed line across.

#include <QLineSeries>

#include "plots/chart_builders.h"
#include "plots/chart_look.h"
#include "plots/x_range.h"

namespace zentrel {

namespace {

QLineSeries* dashed(const QString& name, QPointF from, QPointF to, const QColor& colour) {
  auto* series = new QLineSeries;
  series->setName(name);
  series->setPen(QPen(colour, 2, Qt::DashLine));
  series->replace(QList<QPointF>{from, to});
  return series;
}

}  // namespace

std::unique_ptr<QChart> build_mvp_chart(const MvpChartInput& input) {
  auto chart =
      make_chart("Minimum viable population: extinction risk against N_INI", input.caption);
  std::vector<double> xs;
  for (const MvpPoint& p : input.points) xs.push_back(p.n_ini);
  if (input.answer) xs.push_back(*input.answer);
  const auto [low, high] = padded_range(xs, [](double x) { return x; });
  add_value_axis(chart.get(), Qt::AlignBottom, "initial population size N_INI (animals)", low,
                 high);
  add_value_axis(chart.get(), Qt::AlignLeft, "probability of extinction in 100 years", 0, 1);
  const double cap = (high - low) / 150;
  for (const MvpPoint& p : input.points)
    add_series(chart.get(), error_bar(p.n_ini, p.low, p.high, cap, QPen(Qt::black, 1.5)), false);
  QList<QPointF> points;
  for (const MvpPoint& p : input.points) points.append(QPointF(p.n_ini, p.estimate));
  auto* estimate = new QLineSeries;
  estimate->setName("estimate, 95% interval");
  estimate->setPen(QPen(Qt::black, 2));
  estimate->setPointsVisible(true);
  estimate->replace(points);
  add_series(chart.get(), estimate);
  add_series(chart.get(),
             dashed(QString("accepted risk %1").arg(input.risk_line), QPointF(low, input.risk_line),
                    QPointF(high, input.risk_line), Qt::red));
  if (input.answer)
    add_series(chart.get(),
               dashed(QString("minimum viable N_INI = %1").arg(*input.answer),
                      QPointF(*input.answer, 0), QPointF(*input.answer, 1), QColor(0, 0, 200)));
  return chart;
}

}  // namespace zentrel
