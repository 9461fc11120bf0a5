#pragma once

// The runs' growth after the start has worn off. A run starts from N_INI agents of ages drawn
// evenly from 0 to 9, all immature, so its first years grow unlike the stable age structure the
// projection's det_r assumes. r_stochastic_late is the mean of ln(N_t / N_(t-1)) over the years t
// that start two generations (2 det_generation_time) or more after year 0, t - 1 >= 2 T.

#include <optional>

#include "batch/growth_by_year.h"
#include "projection/projection_figures.h"

namespace zentrel {

// The first year counted late; none without a generation time, or when it is past the last year
// of a run of `years` years.
std::optional<int> first_late_year(const ProjectionFigures* projection, int years = MAX_YEARS);

// The mean growth over the late years; none without them or without a year counted there.
std::optional<double> late_growth(const GrowthByYear& growth, const ProjectionFigures* projection);

}  // namespace zentrel
