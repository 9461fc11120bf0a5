#pragma once

// The confidence sequence of a candidate's extinction probability p after S extinct runs of n:
// Robbins' mixture of the binomial likelihood over a uniform prior,
//   M_n(p) = B(1 + S, 1 + n - S) / (p^S (1 - p)^(n - S)),
// is a nonnegative martingale of mean 1 when the runs die out with probability p. By Ville's
// inequality it ever reaches 1 / alpha with probability at most alpha, so the sets
// {p : M_n(p) < 1 / alpha} hold p at every n at once: a verdict taken at whichever look first
// finds the risk outside is wrong with probability at most alpha, however many looks there are.
// Each set is an interval, as ln M_n is convex in p.

#include <cstdint>
#include <optional>

#include "stats/statistics.h"

namespace zentrel {

inline constexpr double kMvpAlpha = 0.05;  // the error of a verdict: a 95% sequence

// ln M_n(p) for `extinct` of `runs`, p strictly between 0 and 1.
double log_mixture(int64_t extinct, int64_t runs, double p);

// Whether p lies outside the sequence after `extinct` of `runs` (M_n(p) >= 1 / alpha).
bool outside_sequence(int64_t extinct, int64_t runs, double p, double alpha = kMvpAlpha);

// The sequence's interval after `extinct` of `runs`; none without runs. Its ends lie just
// outside the set, so that the interval covers it; an end is exactly 0 (1) when no run (every
// run) died out.
std::optional<Interval> confidence_sequence(int64_t extinct, int64_t runs,
                                            double alpha = kMvpAlpha);

}  // namespace zentrel
