/*
 * Queues table rows until the baseline's figures are known, then release() fills in the
 * comparisons and empties the queue. Batch rows and pooled rows have a queue each, and once the
 * baseline is in, a call returns its own row at once. The two methods share current_set_, so a
 * set's pooled row must come before the first batch of the next set.
 */
#include "study_output/baseline_rows.h"

#include "study/baseline_comparison.h"
#include "study_output/comparison_fields.h"

namespace zentrel {

namespace {

// The held rows, in order: the baseline is in, so each can be compared.
template <typename Entry, typename Compare>
std::vector<TableRow> release(std::vector<Entry>& held, int64_t baseline, Compare compare) {
  std::vector<TableRow> rows;
  rows.reserve(held.size());
  for (auto& entry : held) {
    if (entry.set != baseline) fill_comparison(entry.row, compare(entry));
    rows.push_back(std::move(entry.row));
  }
  held.clear();
  return rows;
}

}  // namespace

std::vector<TableRow> BaselineRows::batch(TableRow row, const BatchRecord& record) {
  if (record.replicate == 1) current_set_.clear();
  current_set_.push_back(record.measures);
  if (record.set == plan_.baseline) baseline_batches_.push_back(record.measures);
  held_batches_.push_back({std::move(row), record.set, record.replicate, record.measures, {}});
  // With 3 replicates and one set ahead of the baseline, five calls return nothing and the sixth
  // returns six rows.
  if (baseline_batches_.size() < static_cast<std::size_t>(plan_.replicates)) return {};
  return release(held_batches_, plan_.baseline, [&](const Held& entry) {
    // Replicates count from 1 and the baseline's batches are stored as they arrive, so they must
    // arrive in replicate order for this index to match.
    return compare_runs(entry.measures,
                        baseline_batches_[static_cast<std::size_t>(entry.replicate - 1)]);
  });
}

std::vector<TableRow> BaselineRows::pooled(TableRow row, int64_t set, const SetMeasures& measures) {
  if (set == plan_.baseline) baseline_pooled_ = measures;
  // The replicates are copied because a held row may wait while batch() clears current_set_ for
  // the next set.
  held_pooled_.push_back({std::move(row), set, 0, measures, current_set_});
  if (!baseline_pooled_) return {};
  return release(held_pooled_, plan_.baseline, [&](const Held& entry) {
    return plan_.common_seeds ? compare_replicates(entry.replicates, baseline_batches_,
                                                   entry.measures, *baseline_pooled_)
                              : compare_runs(entry.measures, *baseline_pooled_);
  });
}

}  // namespace zentrel
