#pragma once

// The standard normal quantile Phi^-1(u) for 0 < u < 1, by Wichura's algorithm AS 241 (PPND16,
// Applied Statistics 37, 1988): a rational function of u - 1/2 in the centre (|u - 1/2| <= 0.425)
// and of r = sqrt(-log(min(u, 1 - u))) in the tails, each of degree 7 over 7, with a relative
// error of about 1e-16. Plain double arithmetic and glibc's log and sqrt, so the same u gives the
// same bits on every x86-64 machine; about a tenth of the time of Boost's quantile.

namespace zentrel {

double standard_normal_quantile(double u);

}  // namespace zentrel
