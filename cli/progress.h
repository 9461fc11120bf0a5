#pragma once

// A progress line on a terminal for batches that take a while: nothing for the first half
// second, then "k of n runs" redrawn in place a few times a second, erased when the batch ends.

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace zentrel {

class ProgressLine {
 public:
  // A disabled line never writes anything and never reads the clock.
  ProgressLine(std::FILE* terminal, bool enabled);

  bool enabled() const { return enabled_; }

  // `runs_done` of `runs` are complete; `largest_size` is the largest end-of-year size so far.
  void update(int32_t runs_done, int32_t runs, int64_t largest_size);

  // Erases the line if it was drawn.
  void finish();

 private:
  using Clock = std::chrono::steady_clock;

  std::FILE* terminal_;
  bool enabled_;
  bool drawn_ = false;
  Clock::time_point start_;
  Clock::time_point last_draw_;
};

}  // namespace zentrel
