// The cumulative probability of extinction by year, one line per set with its Wilson band.

#include <QAreaSeries>
#include <QLineSeries>
#include <algorithm>

#include "plots/chart_builders.h"
#include "plots/chart_look.h"
#include "plots/year_series.h"
#include "study/measure_table.h"

namespace zentrel {

namespace {

QAreaSeries* band(const RiskLine& line, QColor colour) {
  auto* upper = new QLineSeries;
  auto* lower = new QLineSeries;
  upper->replace(year_points(line.high));
  lower->replace(year_points(line.low));
  auto* area = new QAreaSeries(upper, lower);
  upper->setParent(area);
  lower->setParent(area);
  colour.setAlpha(45);
  area->setBrush(colour);
  area->setPen(Qt::NoPen);
  return area;
}

// The marks of the years something is done: a short upright line at each year between `low` and
// `high` on the probability axis, apart from the other kind's so that a year with both shows
// both. One legend entry per kind.
struct YearMarks {
  const std::vector<int>& years;
  QString name;
  QColor colour;
  double low, high;
};

// The k-th kind of marks (from 0): its colour, and its band from 0.045 k to 0.045 k + 0.04.
YearMarks year_marks(const MarkedYears& marked, std::size_t k) {
  static const QColor kColours[] = {QColor(220, 110, 0), QColor(0, 160, 100), QColor(120, 60, 160),
                                    QColor(90, 90, 90)};
  const double low = 0.045 * static_cast<double>(k);
  return {marked.years, to_qstring(marked.name), kColours[k % std::size(kColours)], low,
          low + 0.04};
}

QPen mark_pen(const YearMarks& marks) {
  return QPen(marks.colour, 2);
}

void add_year_marks(QChart* chart, const YearMarks& marks) {
  bool first = true;
  for (const int year : marks.years) {
    auto* series = new QLineSeries;
    series->setName(marks.name);
    series->setPen(mark_pen(marks));
    series->replace(QList<QPointF>{{double(year), marks.low}, {double(year), marks.high}});
    add_series(chart, series, first);
    first = false;
  }
}

}  // namespace

std::unique_ptr<QChart> build_risk_chart(const RiskChartInput& input) {
  auto chart = make_chart("Extinction risk by year, with Wilson 95% bands", input.caption);
  // Years 0 to the longest line's horizon; 100 without a line.
  std::size_t last_year = 0;
  for (const RiskLine& line : input.lines)
    last_year = std::max(last_year, line.risk.empty() ? 0 : line.risk.size() - 1);
  add_value_axis(chart.get(), Qt::AlignBottom, "year", 0,
                 last_year > 0 ? static_cast<double>(last_year) : 100.0);
  add_value_axis(chart.get(), Qt::AlignLeft,
                 to_qstring(std::string(describe(Measure::kExtinctBy).axis_title)), 0, 1);
  // Bands first, lines over them; the legend lists the lines in their order.
  for (std::size_t i = 0; i < input.lines.size(); ++i)
    add_series(chart.get(), band(input.lines[i], line_colour(static_cast<int>(i))), false);
  for (std::size_t i = 0; i < input.lines.size(); ++i) {
    auto* series = new QLineSeries;
    series->setName(to_qstring(input.lines[i].label));
    series->setPen(QPen(line_colour(static_cast<int>(i)), 2));
    series->replace(year_points(input.lines[i].risk));
    add_series(chart.get(), series);
  }
  // Along the bottom edge, under the lines' first years, where risk is mostly still near 0.
  std::vector<YearMarks> kinds;
  for (std::size_t k = 0; k < input.marks.size(); ++k)
    kinds.push_back(year_marks(input.marks[k], k));
  for (const YearMarks& marks : kinds) add_year_marks(chart.get(), marks);
  // Long labels (a set's parameters, which of many sets it is) would be cut short beside the
  // plot: below it they have the whole width.
  std::vector<LegendLine> entries;
  bool long_label = false;
  for (std::size_t i = 0; i < input.lines.size(); ++i) {
    entries.push_back(
        {to_qstring(input.lines[i].label), QPen(line_colour(static_cast<int>(i)), 2)});
    long_label = long_label || input.lines[i].label.size() > 28;
  }
  for (const YearMarks& marks : kinds)
    if (!marks.years.empty()) entries.push_back({marks.name, mark_pen(marks)});
  if (long_label) put_legend_below(chart.get(), entries);
  return chart;
}

}  // namespace zentrel
