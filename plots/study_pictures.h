#pragma once

// The charts and the report of a study, fed batch by batch in study order: one chart per kind,
// whatever the number of sets, of the sets study/charted_sets.h chooses, each captioned with the
// scenario of the sets it shows; and, when the sets vary one or two inputs (sweep_axes), the
// final risk against the first with a line per value of the second.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "batch/parameter_texts.h"
#include "batch/scenario_texts.h"
#include "plots/chart_inputs.h"
#include "plots/comparison_report.h"
#include "plots/diversity_curves.h"
#include "plots/measure_tables.h"
#include "plots/report_page.h"
#include "plots/study_sweep.h"
#include "study/charted_sets.h"
#include "study/sensitivity.h"
#include "study/study_runner.h"

namespace zentrel {

// The charts a study may draw into its --plots folder, by name (see chart_file_paths): the sweep
// when the sets vary one or two inputs, the tornado when they are `ranked` (a Latin
// hypercube), the differences in risk when the plan has a baseline, the gene diversity when some
// set has loci.
std::vector<std::string> study_chart_names(const StudyPlan& plan, bool ranked);

// What the pictures show of the study's options, and where they go.
struct StudyPictureSettings {
  std::optional<std::string> plots;                   // the charts' folder
  std::optional<std::string> report;                  // the report page
  std::optional<std::string> design;                  // the design file the sets came from
  ParameterTexts values = initial_parameter_texts();  // what each parameter's option was given
  ScenarioTexts scenario = off_scenario_texts();      // the same for the scenario's
};

class StudyPictures {
 public:
  // At most this many sets get a line of their own in the risk chart.
  static constexpr std::size_t kMostLines = 8;
  // At most this many rows of the table go into the report.
  static constexpr int64_t kMostReportRows = 1000;
  // With more sets, the report folds its sentences and per-batch tables away.
  static constexpr std::size_t kMostUnfoldedSets = 20;

  // `version` names the program in the report.
  StudyPictures(StudyPictureSettings options, const StudyPlan& plan, std::string command,
                std::string version, int64_t agent_budget);

  void batch_finished(const BatchRecord& record);

  // The ranking of a Latin hypercube study, drawn as a tornado chart.
  // `ties` names, in the report, each measure whose ranking rests on tied ranks.
  void add_ranking(const std::vector<SensitivityRow>& rows, const std::vector<MeasureTies>& ties);

  // Every batch is in: draws the charts into the --plots folder and writes the --report page.
  // Throws std::runtime_error when a file cannot be written.
  void finish();

 private:
  std::string set_label(std::size_t set) const;
  // "Set 2 (--smax 0.9)": the set and the inputs that differ between sets, for a sentence.
  std::string set_subject(std::size_t set) const;
  void add_report_row(const BatchRecord& record);
  // The headers of the inputs that differ between sets, and each set's texts of them.
  std::pair<std::vector<std::string>, std::vector<std::vector<std::string>>> set_inputs() const;
  // The report's top: each set's risk with its interval, against the baseline and with its
  // criterion when asked for, the chart of them, and the model file of the study.
  void add_lead(ReportPage& page, const ChartCaption& caption) const;
  // The scenario's parameters that act in some set, in the table's order.
  std::vector<const InputDescription*> acting_inputs() const;
  // The report's rows after the nine: each scenario parameter that acts in some set.
  std::vector<std::pair<std::string, std::string>> scenario_rows() const;

  const StudyPictureSettings options_;
  const StudyPlan& plan_;
  std::string command_;
  std::string version_;
  int64_t agent_budget_;
  std::vector<const StudyInput*> varying_;   // the inputs that differ between sets
  std::vector<ScenarioSettings> scenarios_;  // each set's; empty when no set has a scenario
  std::vector<SetTally> sets_;
  std::vector<std::optional<CriterionMeasures>> criteria_;  // pooled over each set's replicates
  std::vector<PrccEntry> ranking_;            // for the tornado chart; empty without one
  std::string ranking_note_;                  // under the tornado chart in the report; empty: none
  std::optional<ReportTable> ranking_table_;  // at the report's top; none without a ranking
  ReportTable table_;
  int64_t rows_ = 0;
  MeasureTables measures_;                      // every measure of the first batches
  std::optional<ComparisonReport> comparison_;  // when the plan has a baseline
  DiversityCurves diversity_;                   // drawn when some set has loci
};

}  // namespace zentrel
