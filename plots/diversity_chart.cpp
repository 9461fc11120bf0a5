// The mean gene diversity by year, one line per set: what drift leaves of the founders' genes.

#include <QLineSeries>
#include <algorithm>

#include "plots/chart_builders.h"
#include "plots/chart_look.h"
#include "plots/year_series.h"

namespace zentrel {

std::unique_ptr<QChart> build_diversity_chart(const DiversityChartInput& input) {
  auto chart = make_chart("Mean gene diversity by year, over the runs alive", input.caption);
  std::size_t last_year = 0;
  for (const DiversityLine& line : input.lines)
    last_year = std::max(last_year, line.diversity.empty() ? 0 : line.diversity.size() - 1);
  add_value_axis(chart.get(), Qt::AlignBottom, "year", 0,
                 last_year > 0 ? static_cast<double>(last_year) : 100.0);
  add_value_axis(chart.get(), Qt::AlignLeft, "gene diversity", 0, 1);
  std::vector<LegendLine> entries;
  bool long_label = false;
  for (std::size_t i = 0; i < input.lines.size(); ++i) {
    const QPen pen(line_colour(static_cast<int>(i)), 2);
    auto* series = new QLineSeries;
    series->setName(to_qstring(input.lines[i].label));
    series->setPen(pen);
    series->replace(year_points(input.lines[i].diversity));
    add_series(chart.get(), series);
    entries.push_back({to_qstring(input.lines[i].label), pen});
    long_label = long_label || input.lines[i].label.size() > 28;
  }
  // As the risk chart's: long labels have the whole width below the plot.
  if (long_label) put_legend_below(chart.get(), entries);
  return chart;
}

}  // namespace zentrel
