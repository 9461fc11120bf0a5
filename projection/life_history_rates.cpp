/*
 * Picks the maximum for an age from the life history's vectors, or the density maximum where the
 * vector is empty.
 */
#include "projection/life_history_rates.h"

#include <algorithm>

namespace zentrel {

namespace {
double by_age(const std::vector<double>& values, int32_t index, double factor, double otherwise) {
  if (values.empty()) return otherwise;
  const auto last = static_cast<int32_t>(values.size()) - 1;
  // With three entries, index 7 reads entry 2 and a negative index reads entry 0.
  return values[static_cast<std::size_t>(std::clamp(index, 0, last))] * factor;
}
}  // namespace

double LifeHistoryRates::smax(bool female, int32_t age) const {
  return by_age(female ? smax_females : smax_males, age, survival_factor, density.smax);
}

double LifeHistoryRates::rmax(int32_t age) const {
  if (age < breeding_age_females) return 0.0;
  return by_age(rmax_by_age, age - breeding_age_females, reproduction_factor, density.rmax);
}

}  // namespace zentrel
