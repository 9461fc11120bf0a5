// Each set's difference in extinction risk from the baseline's: a point with an error bar for
// its 95% interval per set, and the line of no difference.

#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "plots/chart_builders.h"
#include "plots/chart_look.h"
#include "study/horizon_words.h"

namespace zentrel {

std::unique_ptr<QChart> build_difference_chart(const DifferenceChartInput& input) {
  const std::string baseline = std::to_string(input.baseline);
  auto chart = make_chart(to_qstring("Extinction risk in " + horizon_words(input.horizon) +
                                     " minus set " + baseline + "'s, 95% intervals"),
                          input.caption);
  double first = static_cast<double>(input.baseline), last = first;
  double low = 0, high = 0;  // the line of no difference is always shown
  for (const DifferencePoint& p : input.points) {
    first = std::min(first, p.set);
    last = std::max(last, p.set);
    low = std::min(low, p.low);
    high = std::max(high, p.high);
  }
  const double pad = std::max(0.05, (high - low) / 20);
  QValueAxis* sets = add_value_axis(chart.get(), Qt::AlignBottom, "set", first - 0.5, last + 0.5);
  // A tick at every set, none between: sets are whole numbers.
  sets->setTickType(QValueAxis::TicksDynamic);
  sets->setTickAnchor(first);
  sets->setTickInterval(std::max(1.0, std::ceil((last - first) / 12)));
  sets->setLabelFormat("%d");
  // The axis runs between ticks a round step apart, one of them 0: fixed ticks are placed as
  // multiples of the step from the low end, which then lands on 0 exactly.
  const double range = std::min(1.0, high + pad) - std::max(-1.0, low - pad);
  double step = 0.5;
  for (const double nice : {0.01, 0.02, 0.05, 0.1, 0.2, 0.25})
    if (range / nice <= 8) {
      step = nice;
      break;
    }
  const double below = std::ceil(std::max(-1.0, low - pad) / -step);  // ticks below 0
  const double above = std::ceil(std::min(1.0, high + pad) / step);   // ticks above 0
  QValueAxis* risk = add_value_axis(
      chart.get(), Qt::AlignLeft, to_qstring("difference in extinction risk from set " + baseline),
      -below * step, above * step);
  risk->setTickType(QValueAxis::TicksFixed);
  risk->setTickCount(static_cast<int>(below + above) + 1);
  risk->setLabelFormat("%.2f");
  auto* zero = new QLineSeries;
  zero->setPen(QPen(Qt::gray, 1, Qt::DashLine));
  zero->append(first - 0.5, 0);
  zero->append(last + 0.5, 0);
  add_series(chart.get(), zero, false);
  const QColor colour = line_colour(0);
  auto* points = new QScatterSeries;
  points->setColor(colour);
  points->setMarkerSize(8);
  for (const DifferencePoint& p : input.points) {
    add_series(chart.get(), error_bar(p.set, p.low, p.high, 0.1, QPen(colour, 1.5)), false);
    points->append(p.set, p.difference);
  }
  add_series(chart.get(), points, false);
  chart->legend()->hide();  // the title says what the points are
  return chart;
}

}  // namespace zentrel
