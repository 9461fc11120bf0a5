/*
 * Redraws one terminal line in place, with steady-clock times deciding which updates are shown and
 * drawn_ telling finish() whether there is a line to erase.
 */
#include "cli/progress.h"

namespace zentrel {

namespace {
constexpr auto kQuietStart = std::chrono::milliseconds(500);
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
}  // namespace

ProgressLine::ProgressLine(std::FILE* terminal, bool enabled)
    : terminal_(terminal), enabled_(enabled) {
  if (enabled_) start_ = Clock::now();
}

void ProgressLine::update(int32_t runs_done, int32_t runs, int64_t largest_size) {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  // Counted from construction, so an update at 400 ms draws nothing.
  if (now - start_ < kQuietStart) return;
  // The first draw passes because drawn_ is still false; one at 600 ms then holds back updates
  // until 700 ms.
  if (drawn_ && now - last_draw_ < kRedrawInterval) return;
  // A batch of no runs shows 0.0 instead of dividing by zero.
  const double percent = runs > 0 ? 100.0 * runs_done / runs : 0.0;
  // "\r" returns to the start of the line, "\033[K" erases what a longer earlier line left.
  std::fprintf(terminal_, "\rzentrel-batch: %d of %d runs (%.1f%%), largest population %lld\033[K",
               runs_done, runs, percent, static_cast<long long>(largest_size));
  std::fflush(terminal_);
  drawn_ = true;
  last_draw_ = now;
}

void ProgressLine::finish() {
  if (!drawn_) return;
  std::fputs("\r\033[K", terminal_);
  std::fflush(terminal_);
  drawn_ = false;
}

}  // namespace zentrel
