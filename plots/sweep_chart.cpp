// The probability of extinction against a swept parameter, with error bars for its Wilson
// interval; one line per value of a second swept parameter, each in the legend, and no legend
// for a single line.

#include <QLineSeries>
#include <QScatterSeries>

#include "plots/chart_builders.h"
#include "plots/chart_look.h"
#include "plots/x_range.h"
#include "study/horizon_words.h"
#include "study/measure_table.h"

namespace zentrel {

std::unique_ptr<QChart> build_sweep_chart(const SweepChartInput& input) {
  auto chart = make_chart(to_qstring("Extinction risk in " + horizon_words(input.horizon) +
                                     " against " + input.parameter + ", 95% intervals"),
                          input.caption);
  std::vector<SweepPoint> all;
  for (const SweepLine& line : input.lines)
    all.insert(all.end(), line.points.begin(), line.points.end());
  const auto [low, high] = padded_range(all, [](const SweepPoint& p) { return p.x; });
  add_value_axis(chart.get(), Qt::AlignBottom, to_qstring(input.x_title), low, high);
  add_value_axis(chart.get(), Qt::AlignLeft,
                 to_qstring(at_horizon(describe(Measure::kExtinction).axis_title, input.horizon)),
                 0, 1);
  const double cap = (high - low) / 150;
  for (std::size_t i = 0; i < input.lines.size(); ++i) {
    const SweepLine& line = input.lines[i];
    const QColor colour = line_colour(static_cast<int>(i));
    for (const SweepPoint& p : line.points)
      add_series(chart.get(), error_bar(p.x, p.low, p.high, cap, QPen(colour, 1.5)), false);
    QList<QPointF> points;
    for (const SweepPoint& p : line.points) points.append(QPointF(p.x, p.risk));
    auto* series = new QLineSeries;
    series->setName(to_qstring(line.label));
    series->setPen(QPen(colour, 2));
    series->replace(points);
    series->setPointsVisible(true);
    add_series(chart.get(), series, !line.label.empty());
  }
  // One line says nothing a legend could add: the title names what it shows.
  if (input.lines.size() < 2) chart->legend()->hide();
  return chart;
}

}  // namespace zentrel
