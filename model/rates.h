#pragma once

#include <cstdint>
#include <vector>

namespace zentrel {

// The rate rule: maximum / (alpha * N^beta + 1), every intermediate in extended precision, the
// result rounded to binary64. Nothing clamps it. Throws FloatingPointError or
// InvalidArgumentError when a step fails.
double RATE(double maximum, double alpha, double beta, int32_t n);

// Draws compare an output k (read as k * 2^-32) with a rate. These thresholds turn both tests
// into integer comparisons with the same outcome for every k:
//   birth       k * 2^-32 <  rate   <=>  k < birth_threshold(rate)
//   survival    k * 2^-32 <= rate   <=>  k < survival_threshold(rate)
uint64_t birth_threshold(double rate);
uint64_t survival_threshold(double rate);

// A new agent is female when its draw is below one half.
inline constexpr uint64_t kFemaleThreshold = 0x80000000u;

// The threshold of one rate, with its parameters fixed, for each population size met so far.
// A run keeps coming back to the same few sizes, and evaluating the rate (power function and
// error checks) costs more than a small population's whole year of draws. Only results are
// kept: a size whose rate fails is evaluated, and fails, every time it comes up.
class ThresholdCache {
 public:
  using Threshold = uint64_t (*)(double rate);

  ThresholdCache(double maximum, double alpha, double beta, Threshold threshold);

  // threshold(RATE(maximum, alpha, beta, n)); throws as RATE does.
  uint64_t operator()(int32_t n) {
    const Slot& slot = slots_[static_cast<uint32_t>(n) % kSlots];
    return slot.n == n ? slot.threshold : evaluate(n);
  }

 private:
  // Direct-mapped on the size: sizes that differ by less than kSlots never evict each other.
  static constexpr uint32_t kSlots = 1024;
  struct Slot {
    int64_t n = -1;  // no size
    uint64_t threshold = 0;
  };

  uint64_t evaluate(int32_t n);

  double maximum_;
  double alpha_;
  double beta_;
  Threshold threshold_;
  std::vector<Slot> slots_;
};

}  // namespace zentrel
