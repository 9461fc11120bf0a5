#pragma once

// The progress line of a batch on a terminal: "k of n runs", redrawn in place.

#include <cstdint>
#include <cstdio>

#include "system/terminal_line.h"

namespace zentrel {

class ProgressLine {
 public:
  // A disabled line never writes anything.
  ProgressLine(std::FILE* terminal, bool enabled) : line_(terminal, enabled) {}

  bool enabled() const { return line_.enabled(); }

  // `runs_done` of `runs` are complete; `largest_size` is the largest end-of-year size so far.
  void update(int32_t runs_done, int32_t runs, int64_t largest_size);

  // Erases the line if it was drawn.
  void finish() { line_.finish(); }

 private:
  TerminalLine line_;
};

}  // namespace zentrel
