#pragma once

// Each kind of chart as a Qt Charts chart of the picture size, before it is drawn (the tests
// find with it where a line or a band must appear).

#include <QChart>
#include <memory>

#include "plots/chart_inputs.h"

namespace zentrel {

std::unique_ptr<QChart> build_risk_chart(const RiskChartInput& input);
std::unique_ptr<QChart> build_fan_chart(const FanChartInput& input);
std::unique_ptr<QChart> build_sweep_chart(const SweepChartInput& input);
std::unique_ptr<QChart> build_difference_chart(const DifferenceChartInput& input);
std::unique_ptr<QChart> build_set_risk_chart(const SetRiskChartInput& input);
std::unique_ptr<QChart> build_tornado_chart(const TornadoChartInput& input);
std::unique_ptr<QChart> build_mvp_chart(const MvpChartInput& input);
std::unique_ptr<QChart> build_mvp_kept_chart(const MvpChartInput& input);
std::unique_ptr<QChart> build_diversity_chart(const DiversityChartInput& input);

// Makes sure an application object exists (on the offscreen platform unless one is set),
// leaving the C library's locale as it was.
void ensure_chart_application();

}  // namespace zentrel
