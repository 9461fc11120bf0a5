// The risk against the initial population size, with its intervals, the accepted risk (when a
// goal) as a dashed line and the minimum viable population, when found, as a dashed line across.
// N_INI runs on a logarithmic axis of base 2: the search doubles it from 1, so its candidates lie
// evenly along the axis from 1 to many thousands.

#include "plots/chart_builders.h"
#include "plots/chart_look.h"
#include "plots/mvp_chart_parts.h"
#include "study/measure_table.h"

namespace zentrel {

std::unique_ptr<QChart> build_mvp_chart(const MvpChartInput& input) {
  auto chart =
      make_chart("Minimum viable population: extinction risk against N_INI", input.caption);
  // The legend below the plot leaves it the picture's width: a label for every doubling up to
  // 2^14 fits there whole.
  chart->legend()->setAlignment(Qt::AlignBottom);
  const NIniRange range = n_ini_range(input);
  add_n_ini_axis(chart.get(), range);
  add_value_axis(chart.get(), Qt::AlignLeft,
                 to_qstring(at_horizon(describe(Measure::kExtinction).axis_title, input.horizon)),
                 0, 1);
  add_estimates(chart.get(), input.points, range,
                to_qstring("estimate, " + input.level + " interval"));
  if (input.risk_goal)
    add_series(chart.get(), dashed(QString("accepted risk %1").arg(input.risk_line),
                                   QPointF(range.low, input.risk_line),
                                   QPointF(range.high, input.risk_line), Qt::red));
  add_answer(chart.get(), input);
  return chart;
}

}  // namespace zentrel
