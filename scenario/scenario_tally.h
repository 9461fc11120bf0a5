#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zentrel {

// Room for the counts of every force's measures (scenario/force.h; a test checks they fit).
inline constexpr std::size_t kMostForceCounts = 8;

// What a batch's forces count over its completed years: the years run with them, and for each
// force measure, in the order of force_measures(), the count it is made from.
struct ScenarioTally {
  int64_t years = 0;
  std::array<int64_t, kMostForceCounts> counts{};

  ScenarioTally& operator+=(const ScenarioTally& other) {
    years += other.years;
    for (std::size_t k = 0; k < counts.size(); ++k) counts[k] += other.counts[k];
    return *this;
  }
  bool operator==(const ScenarioTally&) const = default;
};

}  // namespace zentrel
