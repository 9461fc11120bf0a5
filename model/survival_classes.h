#pragma once

// Survival of its own for each sex and age: class k of a sex holds the animals of age k, its
// last class every older age. A force sets the year's maximum of every class, and SURVIVAL, with
// the size it reads, takes the classes' thresholds: each the rate rule maximum / (ALPHAS N^BETAS
// + 1) with the class's maximum, as the model's own threshold is with SURV_PROB.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "model/rate_denominators.h"

namespace zentrel {

// Every class's threshold for one size, by value, so that a pass over the agents keeps it in
// registers (a store of an agent could otherwise change it, for all the compiler knows).
struct ClassThresholds {
  const uint64_t* row;  // the females' classes, then the males'
  uint32_t classes;     // of each sex
  // The threshold of an agent (model/agent_word.h) of AGE `age`.
  uint64_t operator()(uint64_t agent, int32_t age) const {
    const uint32_t male = (agent & 0xFFu) == static_cast<uint8_t>('f') ? 0u : 1u;
    const uint32_t age_class = std::min(static_cast<uint32_t>(age), classes - 1);
    return row[male * classes + age_class];
  }
};

class SurvivalClasses {
 public:
  SurvivalClasses(double alpha, double beta) : denominators_(alpha, beta) {}

  // The year's maxima by age of each sex, each with one value at least.
  void set_maxima(std::span<const double> females, std::span<const double> males);
  std::span<const double> maxima() const { return maxima_; }  // the females' classes, the males'

  // Every class's threshold for the size `n`, valid until the next call; throws as RATE does.
  // The rows of the sizes met since the maxima last changed are kept: a run comes back to the
  // same few sizes, and a row costs a division per class.
  ClassThresholds thresholds(int32_t n) {
    const uint32_t slot = static_cast<uint32_t>(n) % kSlots;
    if (sizes_[slot] != n) fill(slot, n);
    return {rows_.data() + slot * maxima_.size(), classes_};
  }

 private:
  static constexpr uint32_t kSlots = 256;  // direct-mapped on the size, as RateDenominators

  void fill(uint32_t slot, int32_t n);

  RateDenominators denominators_;
  uint32_t classes_ = 0;  // of each sex, the shorter list padded with its last value
  std::vector<double> maxima_;
  std::vector<int64_t> sizes_ = std::vector<int64_t>(kSlots, -1);  // -1: no size
  std::vector<uint64_t> rows_;
};

}  // namespace zentrel
