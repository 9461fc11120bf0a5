/*
 * Formats a batch's counts into one line of text and draws it, but only when the terminal line
 * says it is due.
 */
#include "batch/progress_line.h"

namespace zentrel {

void ProgressLine::update(int32_t runs_done, int32_t runs, int64_t largest_size) {
  if (!line_.due()) return;
  // No runs at all show 0.0% instead of dividing by zero.
  const double percent = runs > 0 ? 100.0 * runs_done / runs : 0.0;
  char text[160];
  std::snprintf(text, sizeof text, "zentrel-batch: %d of %d runs (%.1f%%), largest population %lld",
                runs_done, runs, percent, static_cast<long long>(largest_size));
  line_.draw(text);
}

}  // namespace zentrel
