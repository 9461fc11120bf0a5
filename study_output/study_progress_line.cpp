/*
 * Turns the counts of finished batches into one status line redrawn on the terminal. The time left
 * rests on the batches finished since the first update, so batches already done by then do not
 * make the pace look faster.
 */
#include "study_output/study_progress_line.h"

#include <string>

#include "text/count_text.h"

namespace zentrel {

// Rounding comes first, so 59.6 reads "1 min 0 s"; from an hour on the leftover seconds are cut,
// and 7325 reads "2 h 2 min".
std::string duration_text(double seconds) {
  const auto s = static_cast<long long>(seconds + 0.5);
  if (s < 60) return std::to_string(s) + " s";
  if (s < 3600) return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
  return std::to_string(s / 3600) + " h " + std::to_string(s % 3600 / 60) + " min";
}

StudyProgressLine::StudyProgressLine(std::FILE* terminal, bool enabled, int64_t replicates,
                                     std::string one, std::string many)
    : line_(terminal, enabled),
      replicates_(replicates),
      one_(std::move(one)),
      many_(std::move(many)) {}

void StudyProgressLine::update(const StudyProgress& progress) {
  if (!line_.enabled()) return;
  // Has to come before the due() return: the base is the first update, even one that draws
  // nothing.
  if (first_done_ < 0) first_done_ = progress.batches_done;
  if (!line_.due()) return;
  const double elapsed = line_.elapsed();
  // With 40 batches at the first update, 50 now, 100 in all and 20 s elapsed, 20 / 10 * 50 gives
  // 100 s left.
  const int64_t done_here = progress.batches_done - first_done_;
  std::string left = "time left unknown";
  if (done_here > 0)
    left = "about " +
           duration_text(elapsed / done_here * (progress.batches - progress.batches_done)) +
           " left";
  char rate[64];
  std::snprintf(rate, sizeof rate, "%.0f runs/s",
                static_cast<double>(progress.runs_done) / elapsed);
  line_.draw("zentrel-study: " + std::to_string(progress.batches_done / replicates_) + " of " +
             counted(progress.batches / replicates_, one_, many_) + ", " + rate + ", " + left);
}

}  // namespace zentrel
