#pragma once

// The stochastic growth rate of a batch's runs: the mean and standard deviation, over runs and
// years, of ln(N_t / N_(t-1)) for the years whose sizes at start and end are both above 0. A
// run's first year starts at N_INI.

#include <cmath>
#include <cstdint>
#include <optional>

namespace zentrel {

class GrowthTally {
 public:
  // One year from size `before` to size `after`; passed over unless both are above 0.
  void add(int64_t before, int64_t after) {
    if (before <= 0 || after <= 0) return;
    const long double value =
        std::log(static_cast<long double>(after)) - std::log(static_cast<long double>(before));
    // Welford's running mean and sum of squared deviations: no loss over millions of years.
    ++count_;
    const long double delta = value - mean_;
    mean_ += delta / static_cast<long double>(count_);
    squares_ += delta * (value - mean_);
  }

  int64_t count() const { return count_; }
  // None without a year counted.
  std::optional<double> mean() const {
    if (count_ == 0) return std::nullopt;
    return static_cast<double>(mean_);
  }
  // The sample standard deviation (n - 1); none with fewer than two years.
  std::optional<double> sd() const {
    if (count_ < 2) return std::nullopt;
    return static_cast<double>(std::sqrt(squares_ / static_cast<long double>(count_ - 1)));
  }

 private:
  int64_t count_ = 0;
  long double mean_ = 0.0L;
  long double squares_ = 0.0L;
};

}  // namespace zentrel
