#pragma once

// The progress line of a study on a terminal: sets done, runs per second and the time left,
// redrawn in place, erased at the end.

#include <chrono>
#include <cstdio>

#include "study/study_runner.h"

namespace zentrel {

class StudyProgressLine {
 public:
  StudyProgressLine(std::FILE* terminal, bool enabled, int64_t replicates);
  void update(const StudyProgress& progress);
  void finish();

 private:
  using Clock = std::chrono::steady_clock;
  std::FILE* terminal_;
  bool enabled_;
  int64_t replicates_;
  bool drawn_ = false;
  Clock::time_point start_ = Clock::now();
  int64_t first_done_ = -1;  // batches done when the clock started
};

}  // namespace zentrel
