#pragma once

// What the report and the charts show of a study compared with its baseline, fed batch by batch
// in study order: the columns of every set's comparisons, the baseline's row marked, and the points
// of the chart of the differences in risk. The sets are compared as the pooled table compares
// them (study/baseline_comparison.h), from their replicates' measures.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plots/chart_inputs.h"
#include "plots/report_page.h"
#include "study/baseline_comparison.h"
#include "study/study_runner.h"

namespace zentrel {

class ComparisonReport {
 public:
  explicit ComparisonReport(const StudyPlan& plan);

  void batch_finished(const BatchRecord& record);

  // Every batch is in: `table`, a row per set in order (the risk table), becomes the table of
  // each set against the baseline, its comparisons appended and the baseline's row marked.
  void add_columns(ReportTable& table) const;
  DifferenceChartInput chart(const ChartCaption& caption) const;

 private:
  // Set s (from 0) against the baseline; none for the baseline itself.
  std::optional<BaselineComparison> comparison(std::size_t set) const;

  const StudyPlan& plan_;
  std::vector<std::vector<SetMeasures>> replicates_;  // of each set, in order
};

}  // namespace zentrel
