/*
 * Builds a sample table column by column: shuffle the strata, then draw one point inside each. A
 * single generator serves all intervals in turn, so the order of intervals and of draws decides
 * the values that a seed gives.
 */
#include "stats/latin_hypercube.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace zentrel {

namespace {

// A whole number in 0..bound, unbiased: outputs past the largest multiple of bound + 1 are
// drawn again. Written out, not std::uniform_int_distribution, so every library draws the same.
uint64_t draw_up_to(std::mt19937_64& generator, uint64_t bound) {
  // Here bound + 1 would wrap to 0 and the remainder below would divide by zero.
  if (bound == UINT64_MAX) return generator();
  const uint64_t range = bound + 1;
  // The limit is a multiple of range, so each remainder is equally frequent among the outputs
  // kept.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  for (;;) {
    const uint64_t x = generator();
    if (x < limit) return x % range;
  }
}

double draw_fraction(std::mt19937_64& generator) {
  return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

}  // namespace

double stratum_value(const LhsInterval& interval, int64_t stratum, int64_t n, double fraction) {
  const double width = interval.to - interval.from;
  const double low = interval.from + width * static_cast<double>(stratum) / static_cast<double>(n);
  // The last stratum ends at interval.to itself, free of rounding. For 2 to 4 with n = 4, stratum
  // 1 spans 2.5 to 3, and fraction 0.5 gives 2.75.
  const double high = stratum + 1 == n ? interval.to
                                       : interval.from + width * static_cast<double>(stratum + 1) /
                                                             static_cast<double>(n);
  return std::clamp(low + fraction * (high - low), low, high);
}

std::vector<std::vector<double>> latin_hypercube(std::span<const LhsInterval> intervals, int64_t n,
                                                 uint64_t seed) {
  std::mt19937_64 generator(seed);
  std::vector<std::vector<double>> values;
  std::vector<int64_t> strata(static_cast<std::size_t>(n));
  for (const LhsInterval& interval : intervals) {
    // Restarting from the identity keeps one interval's shuffle from building on the previous
    // one's.
    std::iota(strata.begin(), strata.end(), int64_t{0});
    for (int64_t i = n - 1; i > 0; --i)
      std::swap(strata[i], strata[draw_up_to(generator, static_cast<uint64_t>(i))]);
    std::vector<double>& column = values.emplace_back(static_cast<std::size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
      const double value = stratum_value(interval, strata[i], n, draw_fraction(generator));
      // Rounding comes last, so neighbouring strata may yield the same whole number.
      column[i] = interval.integer ? std::round(value) : value;
    }
  }
  return values;
}

}  // namespace zentrel
