#pragma once

// The progress line of a study on a terminal: sets done (batches for a shard, whose batches need
// not make whole sets), runs per second and the time left, redrawn in place, erased at the end.

#include <cstdio>
#include <string>

#include "study/study_runner.h"
#include "system/terminal_line.h"

namespace zentrel {

// A time left to the nearest second: "42 s", "3 min 5 s", "2 h 10 min" (seconds left out).
std::string duration_text(double seconds);

class StudyProgressLine {
 public:
  // Counts `one`/`many` of `replicates` batches each.
  StudyProgressLine(std::FILE* terminal, bool enabled, int64_t replicates, std::string one = "set",
                    std::string many = "sets");
  void update(const StudyProgress& progress);
  void finish() { line_.finish(); }

 private:
  TerminalLine line_;
  int64_t replicates_;
  std::string one_;
  std::string many_;
  int64_t first_done_ = -1;  // batches done at the first update
};

}  // namespace zentrel
