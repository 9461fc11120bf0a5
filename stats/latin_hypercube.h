#pragma once

// Latin hypercube sampling: each interval is cut into n strata of equal width and every stratum
// gets exactly one value; the strata of the intervals are paired by independent random
// permutations.

#include <cstdint>
#include <span>
#include <vector>

namespace zentrel {

struct LhsInterval {
  double from = 0;
  double to = 0;
  bool integer = false;  // the drawn value is rounded to a whole number (half away from zero)
};

// The value drawn in stratum `stratum` (0 to n - 1) at `fraction` (in [0, 1)) of its width,
// never outside the stratum's ends, before any rounding.
double stratum_value(const LhsInterval& interval, int64_t stratum, int64_t n, double fraction);

// values[p][i] is interval p's value in sample i (both from 0). The draws come from
// std::mt19937_64 seeded with `seed`, interval by interval: first the permutation of the strata
// over the samples (Fisher-Yates from the last place down, place i taking a place j in 0..i drawn
// by rejection from whole 64-bit outputs), then each sample's place in its stratum, the top 53
// bits of one output times 2^-53.
std::vector<std::vector<double>> latin_hypercube(std::span<const LhsInterval> intervals, int64_t n,
                                                 uint64_t seed);

}  // namespace zentrel
