#pragma once

// The rate rule split at its division, for maxima that change from year to year (the scenario's
// year values): the denominator alpha * N^beta + 1 depends on the size alone and is kept for the
// sizes met before, so a year's rate costs one division instead of a power function.
//
// rate_from_denominator(maximum, denominators(n)) is RATE(maximum, alpha, beta, n) bit for bit,
// with the same errors: the same steps in the same precision, each checked as RATE checks it.

#include <cstdint>
#include <vector>

namespace zentrel {

class RateDenominators {
 public:
  RateDenominators(double alpha, double beta);

  // alpha * N^beta + 1 in extended precision; throws as RATE's steps before the division do.
  long double operator()(int32_t n) {
    const Slot& slot = slots_[static_cast<uint32_t>(n) % kSlots];
    return slot.n == n ? slot.denominator : evaluate(n);
  }

 private:
  // Direct-mapped on the size, as ThresholdCache (rates.h).
  static constexpr uint32_t kSlots = 1024;
  struct Slot {
    int64_t n = -1;  // no size
    long double denominator = 0.0L;
  };

  long double evaluate(int32_t n);

  double alpha_;
  double beta_;
  std::vector<Slot> slots_;
};

// maximum / denominator, rounded to binary64; throws FloatingPointError as RATE does.
double rate_from_denominator(double maximum, long double denominator);

}  // namespace zentrel
