/*
 * Estimates the time left from the batches finished since the first update and redraws a single
 * terminal line with it. Finishing erases that line, and does nothing if none was drawn.
 */
#include "cli/study/study_progress.h"

#include <string>

namespace zentrel {

namespace {

// Rounds to whole seconds before choosing the units, so 59.6 gives "1 min 0 s"; from an hour on
// the seconds are dropped, and 3725 gives "1 h 2 min".
std::string duration_text(double seconds) {
  const auto s = static_cast<long long>(seconds + 0.5);
  if (s < 60) return std::to_string(s) + " s";
  if (s < 3600) return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
  return std::to_string(s / 3600) + " h " + std::to_string(s % 3600 / 60) + " min";
}

}  // namespace

StudyProgressLine::StudyProgressLine(std::FILE* terminal, bool enabled, int64_t replicates)
    : terminal_(terminal), enabled_(enabled), replicates_(replicates) {}

void StudyProgressLine::update(const StudyProgress& progress) {
  if (!enabled_) return;
  // Batches already done at the first update are left out of the pace. With 40 done then and 60 of
  // 100 after 10 s, 10 / 20 * 40 gives 20 s left.
  if (first_done_ < 0) first_done_ = progress.batches_done;
  const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
  if (elapsed < 0.5) return;
  const int64_t done_here = progress.batches_done - first_done_;
  std::string left = "time left unknown";
  if (done_here > 0)
    left = "about " +
           duration_text(elapsed / done_here * (progress.batches - progress.batches_done)) +
           " left";
  std::fprintf(terminal_, "\rzentrel-study: %lld of %lld sets, %.0f runs/s, %s\033[K",
               static_cast<long long>(progress.batches_done / replicates_),
               static_cast<long long>(progress.batches / replicates_),
               static_cast<double>(progress.runs_done) / elapsed, left.c_str());
  std::fflush(terminal_);
  drawn_ = true;
}

void StudyProgressLine::finish() {
  if (!drawn_) return;
  std::fputs("\r\033[K", terminal_);
  std::fflush(terminal_);
  drawn_ = false;
}

}  // namespace zentrel
