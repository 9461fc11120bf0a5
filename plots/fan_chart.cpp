// The trajectory fan: the median size by year inside its 25-75% and 5-95% bands, and the mean.

#include <QAreaSeries>
#include <QLineSeries>
#include <algorithm>

#include "plots/chart_builders.h"
#include "plots/chart_look.h"
#include "plots/year_series.h"
#include "study/measure_table.h"

namespace zentrel {

namespace {

// The area between two quantile curves, filled without an outline. The caller owns the returned
// series until a chart takes it.
QAreaSeries* band(const QString& name, const std::vector<double>& low,
                  const std::vector<double>& high, QColor colour) {
  auto* upper = new QLineSeries;
  auto* lower = new QLineSeries;
  upper->replace(year_points(high));
  lower->replace(year_points(low));
  auto* area = new QAreaSeries(upper, lower);
  // Making the area the parent of both edges ties their lifetime to it: they are deleted with it,
  // not before.
  upper->setParent(area);
  lower->setParent(area);
  area->setName(name);
  area->setBrush(colour);
  area->setPen(Qt::NoPen);
  return area;
}

QLineSeries* line(const QString& name, const std::vector<double>& values, const QPen& pen) {
  auto* series = new QLineSeries;
  series->setName(name);
  series->setPen(pen);
  series->replace(year_points(values));
  return series;
}

// The top of what the chart draws. The mean is looked at as well as the upper quantiles because a
// few huge runs can lift it above them: 99 runs at 0 and one at 1000 have a mean of 10 over a 95%
// quantile of 0. Without values the result is 0.
double highest(const FanChartInput& input) {
  double top = 0;
  for (const auto* values : {&input.q95, &input.mean, &input.q75})
    for (const double v : *values) top = std::max(top, v);
  return top;
}

}  // namespace

std::unique_ptr<QChart> build_fan_chart(const FanChartInput& input) {
  QString title = "Population size by year";
  if (!input.subject.empty()) title += ": " + to_qstring(input.subject);
  auto chart = make_chart(title, input.caption);
  // Years 0 to the runs' horizon; 100 without runs.
  add_value_axis(chart.get(), Qt::AlignBottom, "year", 0,
                 input.mean.size() > 1 ? static_cast<double>(input.mean.size() - 1) : 100.0);
  // A twentieth of headroom above the highest value, 200 giving an axis to 210; the floor of 1
  // keeps the axis from collapsing when all runs are at 0 or there are none.
  add_value_axis(chart.get(), Qt::AlignLeft,
                 to_qstring(std::string(describe(Measure::kYearMean).axis_title)), 0,
                 std::max(1.0, highest(input) * 1.05));
  add_series(chart.get(), band("5-95% of runs", input.q05, input.q95, QColor(0, 0, 200, 35)));
  add_series(chart.get(), band("25-75% of runs", input.q25, input.q75, QColor(0, 0, 200, 80)));
  add_series(chart.get(), line("median", input.q50, QPen(Qt::black, 1)));
  add_series(chart.get(), line("mean", input.mean, QPen(Qt::red, 2)));
  return chart;
}

}  // namespace zentrel
