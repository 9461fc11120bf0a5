#pragma once

namespace zentrel {

// The two-sided p-value of a t statistic with `degrees` degrees of freedom (above 0):
// P(|T| >= |t|), from the regularised incomplete beta function I_x(degrees / 2, 1 / 2) at
// x = degrees / (degrees + t^2).
double two_sided_t_p_value(double t, double degrees);

}  // namespace zentrel
