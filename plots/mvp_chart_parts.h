#pragma once

// What the mvp charts (the risk, and the gene diversity kept) draw alike: N_INI on a logarithmic
// axis of base 2, each candidate's estimate with its interval as an error bar, the line joining
// them, and dashed lines for a goal and the answer.

#include <QChart>
#include <QLineSeries>

#include "plots/chart_inputs.h"

namespace zentrel {

// The N_INI range drawn: from 1 to the largest candidate (or the answer), with half a doubling of
// room on each side.
struct NIniRange {
  double low = 1, high = 2;
};
NIniRange n_ini_range(const MvpChartInput& input);

// Adds the horizontal N_INI axis of `range`, logarithmic of base 2.
void add_n_ini_axis(QChart* chart, const NIniRange& range);

// Each point's interval as an error bar, and the estimates joined from left to right as a line
// named `name` in the legend.
void add_estimates(QChart* chart, const std::vector<MvpPoint>& points, const NIniRange& range,
                   const QString& name);

QLineSeries* dashed(const QString& name, QPointF from, QPointF to, const QColor& colour);

// The answer, when found, as a blue dashed line from 0 to 1.
void add_answer(QChart* chart, const MvpChartInput& input);

}  // namespace zentrel
