#pragma once

#include <cstdint>

namespace zentrel {

// What a batch's forces amount to over its completed years.
struct ScenarioTally {
  int64_t years = 0;
  int64_t catastrophe_years = 0;
  int64_t harvest_shortfall = 0;  // animals asked for that were not there
};

}  // namespace zentrel
