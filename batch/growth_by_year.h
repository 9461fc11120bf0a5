#pragma once

// The runs' growth ln(N_t / N_(t-1)) summed year by year (both sizes above 0, a run's first year
// starting at N_INI), so that its mean can be taken over the later years only once the batch is
// over and the projection's generation time is known.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "model/year_array.h"

namespace zentrel {

class GrowthByYear {
 public:
  GrowthByYear() = default;
  // For runs of `years` years (the horizon, 1 to kMostYears).
  explicit GrowthByYear(int years) : years_(years) {}

  int years() const { return years_; }

  // Year `year` (1 to the horizon) of a run, from size `before` to size `after`.
  void add(int year, int64_t before, int64_t after) {
    if (before <= 0 || after <= 0 || year < 1 || year > years_) return;
    const auto y = static_cast<std::size_t>(year - 1);
    sums_[y] +=
        std::log(static_cast<long double>(after)) - std::log(static_cast<long double>(before));
    ++counts_[y];
  }

  // The mean over the years from `first_year` on; none without a year counted there.
  std::optional<double> mean_from(int first_year) const {
    long double sum = 0.0L;
    int64_t count = 0;
    for (int year = first_year < 1 ? 1 : first_year; year <= years_; ++year) {
      sum += sums_[static_cast<std::size_t>(year - 1)];
      count += counts_[static_cast<std::size_t>(year - 1)];
    }
    if (count == 0) return std::nullopt;
    return static_cast<double>(sum / static_cast<long double>(count));
  }

 private:
  int years_ = MAX_YEARS;
  std::array<long double, kMostYears> sums_{};
  std::array<int64_t, kMostYears> counts_{};
};

}  // namespace zentrel
