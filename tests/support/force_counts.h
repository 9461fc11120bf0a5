#pragma once

// The count behind a force measure, named by the measure's column: what tests set and read of a
// batch's tally (scenario/scenario_tally.h).

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "scenario/force.h"
#include "scenario/scenario_tally.h"

namespace zentrel::testing {

inline int64_t& force_count(ScenarioTally& tally, std::string_view column) {
  const auto measures = force_measures();
  for (std::size_t k = 0; k < measures.size(); ++k)
    if (measures[k]->column == column) return tally.counts[k];
  throw std::out_of_range("no force measures " + std::string(column));
}

inline int64_t force_count(const ScenarioTally& tally, std::string_view column) {
  ScenarioTally copy = tally;
  return force_count(copy, column);
}

}  // namespace zentrel::testing
