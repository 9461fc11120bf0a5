#pragma once

// The rows of a study that compares its sets with a baseline, given in study order and handed
// back in study order with their comparisons filled in. Rows of the sets before the baseline
// wait until its last batch (or its pooled row) is in; the baseline's own rows keep their
// comparison fields empty.

#include <cstdint>
#include <optional>
#include <vector>

#include "study/study_plan.h"
#include "study/study_runner.h"
#include "study_output/table_rows.h"

namespace zentrel {

class BaselineRows {
 public:
  explicit BaselineRows(const StudyPlan& plan) : plan_(plan) {}

  // A batch's row, its comparison fields empty: batch (s, r) is compared with the baseline's
  // replicate r. Returns the rows ready to be written, in study order.
  std::vector<TableRow> batch(TableRow row, const BatchRecord& record);

  // A set's pooled row, after batch() has had every one of its batches. With common seeds the
  // set is compared replicate by replicate, else as runs pooled.
  std::vector<TableRow> pooled(TableRow row, int64_t set, const SetMeasures& measures);

 private:
  struct Held {
    TableRow row;
    int64_t set = 0;
    int32_t replicate = 0;
    SetMeasures measures;
    std::vector<SetMeasures> replicates;  // of a pooled row
  };

  const StudyPlan& plan_;
  std::vector<SetMeasures> baseline_batches_;  // by replicate, as they come in
  std::optional<SetMeasures> baseline_pooled_;
  std::vector<SetMeasures> current_set_;  // the replicates of the set coming in
  std::vector<Held> held_batches_;
  std::vector<Held> held_pooled_;
};

}  // namespace zentrel
