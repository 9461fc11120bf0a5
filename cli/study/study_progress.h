#pragma once

// The progress line of a study on a terminal: sets done, runs per second and the time left,
// redrawn in place, erased at the end.

#include <cstdio>

#include "cli/terminal_line.h"
#include "study/study_runner.h"

namespace zentrel {

class StudyProgressLine {
 public:
  StudyProgressLine(std::FILE* terminal, bool enabled, int64_t replicates);
  void update(const StudyProgress& progress);
  void finish() { line_.finish(); }

 private:
  TerminalLine line_;
  int64_t replicates_;
  int64_t first_done_ = -1;  // batches done at the first update
};

}  // namespace zentrel
