#pragma once

#include <cstdint>

namespace zentrel {

// What the completed runs of a batch amount to: a run counts once its lines are in the results
// file and the file is closed.
struct RunTally {
  int64_t runs = 0;
  int64_t extinct_runs = 0;
  int64_t final_size_sum = 0;    // sizes after the last year; 64 bits hold 2^31 runs of 2^31 agents
  int64_t final_female_sum = 0;  // of them, the females and the males
  int64_t final_male_sum = 0;

  void add(int32_t final_size) {
    ++runs;
    if (final_size == 0) ++extinct_runs;
    final_size_sum += final_size;
  }
  void add_sexes(int64_t females, int64_t males) {
    final_female_sum += females;
    final_male_sum += males;
  }
};

}  // namespace zentrel
