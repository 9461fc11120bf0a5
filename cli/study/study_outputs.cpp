#include "cli/study/study_outputs.h"

#include <cstdio>

#include "base/study_input_error.h"
#include "cli/command_runner.h"
#include "plots/picture_paths.h"
#include "study_output/sensitivity_output.h"

namespace zentrel {

namespace {

// The report and the charts, and `inputs`, for the check of all the study's files.
std::vector<NamedFile> other_files(const StudyRequest& options, const StudyDesign& design,
                                   const std::vector<NamedFile>& inputs) {
  std::vector<NamedFile> files = inputs;
  if (options.report)
    files.push_back({"--report " + *options.report, *options.report, FileRole::Output});
  add_chart_files(files, options.plots, study_chart_names(design.plan, design.lhs.has_value()));
  return files;
}

}  // namespace

StudyFileNames study_file_names(const StudyRequest& options) {
  return {options.design, options.csv,         options.json,  options.curves,
          options.pooled, options.sensitivity, options.resume};
}

StudyOutputs::StudyOutputs(const StudyRequest& options, const StudyDesign& design,
                           std::string command, int64_t agent_budget,
                           const std::vector<NamedFile>& inputs)
    : options_(options),
      design_(design),
      files_(study_file_names(options), design.plan, other_files(options, design, inputs)) {
  if (const auto problem = picture_paths_problem(options.plots, options.report))
    throw StudyInputError(*problem);
  if (design.lhs) tally_.emplace(design.plan.sets.size());
  if (options.plots || options.report)
    pictures_.emplace(StudyPictureSettings{options.plots, options.report, options.design,
                                           options.values, options.scenario},
                      design.plan, std::move(command), "zentrel-study " ZENTREL_VERSION,
                      agent_budget);
}

void StudyOutputs::open() {
  files_.open();
}

void StudyOutputs::batch_finished(const BatchRecord& record) {
  files_.batch_finished(record);
  if (pictures_) pictures_->batch_finished(record);
  if (tally_) tally_->add(record);
}

void StudyOutputs::finish() {
  files_.finish();
  if (tally_) {
    const std::vector<SensitivityRow> rows = tally_->rows(*design_.lhs);
    const std::vector<MeasureTies> ties = tally_->ties(*design_.lhs);
    write_ranking(options_.sensitivity, rows, ties, static_cast<int64_t>(design_.plan.sets.size()),
                  !options_.csv);
    if (pictures_) pictures_->add_ranking(rows, ties);
  }
  if (pictures_) pictures_->finish();
}

}  // namespace zentrel
