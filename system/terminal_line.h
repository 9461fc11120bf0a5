#pragma once

// A line on a terminal redrawn in place while work goes on: nothing for the first half second, at
// most ten redraws a second, erased when the work ends. The progress lines of the commands draw
// their texts through it.

#include <chrono>
#include <cstdio>
#include <string>

namespace zentrel {

class TerminalLine {
 public:
  // A disabled line never writes anything.
  TerminalLine(std::FILE* terminal, bool enabled);

  bool enabled() const { return enabled_; }

  // Whether a redraw would show now: enabled, past the quiet start and the redraw interval.
  bool due() const;

  // Seconds since the line was made.
  double elapsed() const;

  // Replaces the line by `text` (no line end).
  void draw(const std::string& text);

  // Erases the line if it was drawn.
  void finish();

 private:
  using Clock = std::chrono::steady_clock;

  std::FILE* terminal_;
  bool enabled_;
  bool drawn_ = false;
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_draw_{};
};

}  // namespace zentrel
