#pragma once

namespace zentrel {

// The two-sided p-value of a t statistic with `degrees` degrees of freedom (above 0):
// P(|T| >= |t|), by Boost.Math's Student's t distribution.
double two_sided_t_p_value(double t, double degrees);

}  // namespace zentrel
