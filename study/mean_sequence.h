#pragma once

// A confidence sequence for the mean m of values in [0, 1] after n of them summing to S. A value
// in [0, 1] less its mean is sub-Gaussian with variance factor 1/4 (Hoeffding's lemma), so for
// every lambda exp(lambda (S - n m) - lambda^2 n / 8) is a nonnegative supermartingale of mean at
// most 1. Mixing lambda over a normal law of variance c gives another,
//   M_n(m) = exp(c D^2 / (2 (1 + c V))) / sqrt(1 + c V),  D = S - n m, V = n / 4,
// which by Ville's inequality ever reaches 1 / alpha with probability at most alpha. The sets
// {m : M_n(m) < 1 / alpha}, the intervals |D| < w(n), hold m at every n at once: a verdict taken
// at whichever look first finds a goal outside is wrong with probability at most alpha, however
// many looks there are. Only S and n enter, so the order of the runs within a block is immaterial.

#include <cstdint>
#include <optional>

#include "stats/statistics.h"

namespace zentrel {

// The mixture's variance c: 1 + c V = 2 at 1000 values, where the sequence is a little wider
// than a fixed-sample Hoeffding interval at 99.5% (half-width 0.058 against 0.055).
inline constexpr double kMeanMixtureVariance = 4.0 / 1000.0;

// w(n), the most |S - n m| may be for m to lie inside after n values.
double mean_sequence_half_width(int64_t runs, double alpha);

// Whether m lies outside the sequence after `runs` values summing to `sum` (M_n(m) >= 1 / alpha).
bool outside_mean_sequence(double sum, int64_t runs, double m, double alpha);

// The sequence's interval after `runs` values summing to `sum`, cut to [0, 1]; none without
// values.
std::optional<Interval> mean_sequence(double sum, int64_t runs, double alpha);

}  // namespace zentrel
