#pragma once

#include <cstdint>

namespace zentrel {

// What the completed runs of a batch amount to: a run counts once its lines are in the results
// file and the file is closed.
struct RunTally {
  int64_t runs = 0;
  int64_t extinct_runs = 0;
  int64_t final_size_sum = 0;  // sizes after year 100; 64 bits hold 2^31 runs of 2^31 agents

  void add(int32_t final_size) {
    ++runs;
    if (final_size == 0) ++extinct_runs;
    final_size_sum += final_size;
  }
};

}  // namespace zentrel
