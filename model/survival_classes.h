#pragma once

// Survival of its own for each sex and age: class k of a sex holds the animals of age k, its
// last class every older age. A force sets the year's maximum of every class, and SURVIVAL, with
// the size it reads, the classes' thresholds: each the rate rule maximum / (ALPHAS N^BETAS + 1)
// with the class's maximum, as the model's own threshold is with SURV_PROB.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "model/rate_denominators.h"

namespace zentrel {

class SurvivalClasses {
 public:
  SurvivalClasses(double alpha, double beta) : denominators_(alpha, beta) {}

  // The year's maxima by age of each sex, each with one value at least.
  void set_maxima(std::span<const double> females, std::span<const double> males);
  std::span<const double> maxima() const { return maxima_; }  // the females' classes, the males'

  // Every class's threshold for the size `n`; throws as RATE does.
  void set_size(int32_t n);

  // After set_size: the threshold of an agent (model/agent_word.h) of AGE `age`.
  uint64_t threshold(uint64_t agent, int32_t age) const {
    const uint32_t male = (agent & 0xFFu) == static_cast<uint8_t>('f') ? 0u : 1u;
    const uint32_t age_class = std::min(static_cast<uint32_t>(age), last_class_);
    return thresholds_[male * classes_ + age_class];
  }

 private:
  RateDenominators denominators_;
  uint32_t classes_ = 0;  // of each sex, the shorter list padded with its last value
  uint32_t last_class_ = 0;
  std::vector<double> maxima_;
  std::vector<uint64_t> thresholds_;
};

}  // namespace zentrel
