#pragma once

// The females and males of a population: what a run leaves after its last year.

#include <cstdint>

#include "model/population.h"

namespace zentrel {

struct SexCounts {
  int64_t females = 0;
  int64_t males = 0;
};

inline SexCounts count_sexes(const Population& population) {
  SexCounts counts;
  for (int32_t i = 0; i < population.size(); ++i)
    (population[i].SEX == 'f' ? counts.females : counts.males) += 1;
  return counts;
}

}  // namespace zentrel
