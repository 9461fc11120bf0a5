#pragma once

// The year-by-year charts' inputs from the end-of-year sizes of whole runs (MAX_YEARS each).

#include <cstdint>
#include <span>
#include <string>

#include "plots/chart_inputs.h"

namespace zentrel {

// The share of runs extinct by each year, with its Wilson 95% interval.
RiskLine risk_line(std::string label, std::span<const int32_t> sizes);

// The quantiles and the mean of the size by year; empty curves without runs.
FanChartInput fan_input(std::string subject, std::span<const int32_t> sizes, ChartCaption caption);

}  // namespace zentrel
