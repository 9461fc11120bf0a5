#pragma once

// The year-by-year charts' inputs, taken from the year curves of study/measures.h so that the
// charts and the study's curves file show the same numbers: entry y is year y, 0 to 100.

#include <cstdint>
#include <span>
#include <string>

#include "plots/chart_inputs.h"
#include "study/measures.h"

namespace zentrel {

// The share of runs extinct by each year, with its Wilson 95% interval; empty without runs.
RiskLine risk_line(std::string label, std::span<const YearCurve> curves);

// The quantiles and the mean of the size by year; empty curves without runs.
FanChartInput fan_input(std::string subject, std::span<const YearCurve> curves,
                        ChartCaption caption);

// The same from the end-of-year sizes of whole runs (`years` each), every run started from
// `n_ini`. The risk by year does not depend on the initial size: no run is extinct in year 0.
RiskLine risk_line(std::string label, std::span<const int32_t> sizes, int years = MAX_YEARS);
FanChartInput fan_input(std::string subject, std::span<const int32_t> sizes, int32_t n_ini,
                        ChartCaption caption, int years = MAX_YEARS);

}  // namespace zentrel
