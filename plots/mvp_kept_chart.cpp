// The expected share of gene diversity kept against the initial population size, drawn as the
// risk's chart is (plots/mvp_chart_parts.h): each candidate's mean share kept with its interval,
// the goal as a red dashed line across and the answer, when found, as a blue dashed line up.

#include "plots/chart_builders.h"
#include "plots/chart_look.h"
#include "plots/mvp_chart_parts.h"
#include "study/horizon_words.h"

namespace zentrel {

std::unique_ptr<QChart> build_mvp_kept_chart(const MvpChartInput& input) {
  auto chart =
      make_chart("Minimum viable population: gene diversity kept against N_INI", input.caption);
  chart->legend()->setAlignment(Qt::AlignBottom);
  const NIniRange range = n_ini_range(input);
  add_n_ini_axis(chart.get(), range);
  // The mean is over all runs, an extinct one keeping none, as the goal's is; the page says so.
  add_value_axis(chart.get(), Qt::AlignLeft,
                 to_qstring(at_horizon("share of gene diversity kept in 100 years", input.horizon)),
                 0, 1);
  add_estimates(chart.get(), input.kept, range,
                to_qstring("share kept, " + input.level + " interval"));
  if (input.gene_goal)
    add_series(chart.get(), dashed(QString("gene diversity goal %1").arg(*input.gene_goal),
                                   QPointF(range.low, *input.gene_goal),
                                   QPointF(range.high, *input.gene_goal), Qt::red));
  add_answer(chart.get(), input);
  return chart;
}

}  // namespace zentrel
