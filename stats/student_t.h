#pragma once

namespace zentrel {

// The two-sided p-value of a t statistic with `degrees` degrees of freedom (above 0):
// P(|T| >= |t|), by Boost.Math's Student's t distribution.
double two_sided_t_p_value(double t, double degrees);

// The 0.975 quantile of the t distribution with `degrees` degrees of freedom (above 0; infinite
// gives the normal's, kZ975): the factor of a 95% interval.
double t_quantile_975(double degrees);

}  // namespace zentrel
