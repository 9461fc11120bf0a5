// Every set's point of the chart of the sets' risks, and the axis they stand along.

#include "plots/study_sweep.h"
#include "stats/statistics.h"

namespace zentrel {

SetRiskChartInput set_risk_chart(const StudyPlan& plan, const std::vector<SetTally>& sets,
                                 const ChartCaption& caption) {
  SetRiskChartInput chart{"set", true, {}, caption, horizon_of(plan)};
  const std::vector<const StudyInput*> varying = varying_inputs(plan);
  std::vector<double> xs;
  if (varying.size() == 1) {
    // A set whose value is not a number adds nothing to `xs`. Only when the lengths agree does
    // xs[s] belong to set s; otherwise the chart stays with set numbers.
    for (std::size_t s = 0; s < sets.size(); ++s)
      if (const auto x = whole_number(set_text(plan, s, *varying[0]))) xs.push_back(*x);
    if (xs.size() == sets.size()) {
      chart.by_set = false;
      chart.x_title = sweep_axis_title(*varying[0]);
    }
  }
  for (std::size_t s = 0; s < sets.size(); ++s) {
    const auto wilson = wilson_interval_95(sets[s].extinct, sets[s].runs);
    // A set without an interval gets no point, but the others keep their places: if set 2 of 3 has
    // none, the points stand at 1 and 3.
    if (!wilson) continue;
    const double risk = static_cast<double>(sets[s].extinct) / static_cast<double>(sets[s].runs);
    chart.points.push_back(
        {chart.by_set ? static_cast<double>(s + 1) : xs[s], risk, wilson->low, wilson->high});
  }
  return chart;
}

}  // namespace zentrel
