/*
 * Rebuilds the table of survival thresholds when the year's maxima change, and fills its rows on
 * demand, one population size at a time.
 */
#include "model/survival_classes.h"

#include <algorithm>
#include <utility>

#include "model/rates.h"

namespace zentrel {

void SurvivalClasses::set_maxima(std::span<const double> females, std::span<const double> males) {
  const auto classes = static_cast<uint32_t>(std::max(females.size(), males.size()));
  std::vector<double> maxima;
  maxima.reserve(2 * classes);
  // The shorter list repeats its last value: females {0.9, 0.8} and males {0.7} give 0.9, 0.8,
  // 0.7, 0.7.
  for (const std::span<const double> sex : {females, males})
    for (uint32_t k = 0; k < classes; ++k)
      maxima.push_back(sex[std::min<std::size_t>(k, sex.size() - 1)]);
  if (maxima == maxima_) return;  // the rows kept still hold
  classes_ = classes;
  maxima_ = std::move(maxima);
  rows_.assign(kSlots * maxima_.size(), 0);
  // No population has size -1, so each slot is refilled before its next use.
  std::fill(sizes_.begin(), sizes_.end(), -1);
}

void SurvivalClasses::fill(uint32_t slot, int32_t n) {
  const long double denominator = denominators_(n);
  uint64_t* const row = rows_.data() + slot * maxima_.size();
  for (std::size_t k = 0; k < maxima_.size(); ++k)
    row[k] = survival_threshold(rate_from_denominator(maxima_[k], denominator));
  sizes_[slot] = n;
}

}  // namespace zentrel
