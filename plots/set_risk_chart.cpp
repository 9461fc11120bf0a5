// Every set's extinction risk by the horizon in one chart: a point with an error bar for its
// Wilson 95% interval per set, against the set's number or the value of the one varied input.
// The marks thin out as the sets grow many, so that 200 of them stay apart.

#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "plots/chart_builders.h"
#include "plots/chart_look.h"
#include "plots/report_words.h"
#include "plots/x_range.h"
#include "study/measure_table.h"

namespace zentrel {

namespace {

// Sets on the axis by number: half a set of room at each end, a tick at whole numbers only, at
// most a dozen or so of them.
std::pair<double, double> add_set_axis(QChart* chart, const SetRiskChartInput& input) {
  double first = 1, last = 1;
  if (!input.points.empty()) {
    first = last = input.points.front().x;
    for (const SetRiskPoint& p : input.points) {
      first = std::min(first, p.x);
      last = std::max(last, p.x);
    }
  }
  QValueAxis* axis =
      add_value_axis(chart, Qt::AlignBottom, to_qstring(input.x_title), first - 0.5, last + 0.5);
  axis->setTickType(QValueAxis::TicksDynamic);
  // At most a dozen ticks a round number of sets apart.
  double step = 1;
  for (const double round : {1.0, 2.0, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0, 200.0, 250.0, 500.0})
    if ((last - first) / round <= 12) {
      step = round;
      break;
    }
  if ((last - first) / step > 12) step = std::ceil((last - first) / 12);
  axis->setTickAnchor(step > 1 ? 0 : first);
  axis->setTickInterval(step);
  axis->setLabelFormat("%d");
  return {first - 0.5, last + 0.5};
}

// The bar from the low to the high end and a tick across it at the risk, in one stroke that goes
// back over itself: one thin mark per set, which the picture writes as one path.
QLineSeries* cross(const SetRiskPoint& p, double cap, const QColor& colour) {
  auto* mark = new QLineSeries;
  QPen pen(colour, 0.8);
  // A dash longer than any mark: drawn solid, but as one path rather than a line per segment.
  pen.setDashPattern({1e4, 1});
  mark->setPen(pen);
  mark->replace(QList<QPointF>{{p.x, p.low},
                               {p.x, p.risk},
                               {p.x - cap, p.risk},
                               {p.x + cap, p.risk},
                               {p.x, p.risk},
                               {p.x, p.high}});
  return mark;
}

}  // namespace

std::unique_ptr<QChart> build_set_risk_chart(const SetRiskChartInput& input) {
  auto chart = make_chart(to_qstring("Extinction risk in " + horizon_words(input.horizon) +
                                     " of each set, 95% intervals"),
                          input.caption);
  const auto [low, high] =
      input.by_set ? add_set_axis(chart.get(), input)
                   : padded_range(input.points, [](const SetRiskPoint& p) { return p.x; });
  if (!input.by_set)
    add_value_axis(chart.get(), Qt::AlignBottom, to_qstring(input.x_title), low, high);
  add_value_axis(chart.get(), Qt::AlignLeft,
                 to_qstring(at_horizon(describe(Measure::kExtinction).axis_title, input.horizon)),
                 0, 1);
  // A few sets get bold marks; many get thin ones, with caps no wider than the room between.
  const bool many = input.points.size() > 20;
  const double cap = input.by_set ? (many ? 0.3 : 0.1) : (high - low) / (many ? 400 : 150);
  const QColor colour = line_colour(0);
  if (many) {
    for (const SetRiskPoint& p : input.points)
      add_series(chart.get(), cross(p, cap, colour), false);
  } else {
    auto* points = new QScatterSeries;
    points->setColor(colour);
    points->setBorderColor(colour);
    points->setMarkerSize(8);
    for (const SetRiskPoint& p : input.points) {
      add_series(chart.get(), error_bar(p.x, p.low, p.high, cap, QPen(colour, 1.5)), false);
      points->append(p.x, p.risk);
    }
    add_series(chart.get(), points, false);
  }
  chart->legend()->hide();  // the title says what the points are
  return chart;
}

}  // namespace zentrel
