#pragma once

// The charts and the report of a study, fed batch by batch in study order. One chart per kind,
// whatever the number of sets: the extinction risk by year of every set when there are few,
// else of the sets with the lowest, middle and highest final risk (run again at the end from
// their seeds, which repeats them exactly, so that a study of any size keeps only a tally per
// set); the trajectory fan of the set with the middle final risk; and, when the sets vary one or
// two parameters, the final risk against the first with a line per value of the second.

#include <cstdint>
#include <string>
#include <vector>

#include "cli/study/study_options.h"
#include "plots/chart_inputs.h"
#include "plots/report_page.h"
#include "study/sensitivity.h"
#include "study/study_runner.h"

namespace zentrel {

class StudyPictures {
 public:
  // At most this many sets get a line of their own in the risk chart.
  static constexpr std::size_t kMostLines = 8;
  // At most this many rows of the table go into the report.
  static constexpr int64_t kMostReportRows = 1000;

  StudyPictures(const StudyOptions& options, const StudyPlan& plan, std::string command,
                int64_t agent_budget);

  void batch_finished(const BatchRecord& record);

  // The ranking of a Latin hypercube study, drawn as a tornado chart.
  void add_ranking(const std::vector<SensitivityRow>& rows);

  // Every batch is in: draws the charts into the --plots folder and writes the --report page.
  // Throws std::runtime_error when a file cannot be written.
  void finish();

 private:
  struct SetTally {
    int64_t runs = 0;
    int64_t extinct = 0;
    std::vector<int32_t> sizes;  // pooled over the replicates, for the first kMostLines sets
  };
  std::vector<int32_t> rerun_sizes(std::size_t set) const;
  std::string set_label(std::size_t set) const;
  void add_report_row(const BatchRecord& record);

  const StudyOptions& options_;
  const StudyPlan& plan_;
  std::string command_;
  int64_t agent_budget_;
  std::vector<Parameter> varying_;  // the parameters that differ between sets
  std::vector<SetTally> sets_;
  std::vector<PrccEntry> ranking_;  // for the tornado chart; empty without one
  ReportTable table_;
  int64_t rows_ = 0;
};

}  // namespace zentrel
