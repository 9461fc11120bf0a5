// The partial rank correlation of each parameter with each measure, as horizontal bars, the
// parameter with the strongest correlation on top.

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <algorithm>
#include <cmath>
#include <map>

#include "plots/chart_builders.h"
#include "plots/chart_look.h"

namespace zentrel {

std::unique_ptr<QChart> build_tornado_chart(const TornadoChartInput& input) {
  auto chart = make_chart("Sensitivity: partial rank correlations", input.caption);
  std::vector<std::string> parameters;
  std::vector<std::string> measures;
  std::map<std::string, double> strongest;
  std::map<std::pair<std::string, std::string>, double> value;
  for (const PrccEntry& e : input.entries) {
    if (!strongest.contains(e.parameter)) parameters.push_back(e.parameter);
    if (std::find(measures.begin(), measures.end(), e.measure) == measures.end())
      measures.push_back(e.measure);
    strongest[e.parameter] = std::max(strongest[e.parameter], std::abs(e.prcc));
    value[{e.parameter, e.measure}] = e.prcc;
  }
  // Bars are laid out from the bottom: the weakest first.
  std::stable_sort(parameters.begin(), parameters.end(),
                   [&](const auto& a, const auto& b) { return strongest[a] < strongest[b]; });
  auto* series = new QHorizontalBarSeries;
  for (std::size_t m = 0; m < measures.size(); ++m) {
    auto* set = new QBarSet(to_qstring(measures[m]));
    set->setColor(line_colour(static_cast<int>(m)));
    set->setBorderColor(line_colour(static_cast<int>(m)));
    for (const std::string& parameter : parameters) {
      const auto found = value.find({parameter, measures[m]});
      set->append(found == value.end() ? 0.0 : found->second);
    }
    series->append(set);
  }
  auto* categories = new QBarCategoryAxis;
  for (const std::string& parameter : parameters) categories->append(to_qstring(parameter));
  categories->setTitleText("parameter");
  categories->setTitleFont(chart_font());
  categories->setLabelsFont(chart_font());
  chart->addAxis(categories, Qt::AlignLeft);
  // Quarters are exact in binary: the label at 0 is 0, not a rounding error away.
  add_value_axis(chart.get(), Qt::AlignBottom, "partial rank correlation coefficient (-1 to 1)", -1,
                 1)
      ->setTickInterval(0.25);
  add_series(chart.get(), series);
  return chart;
}

}  // namespace zentrel
