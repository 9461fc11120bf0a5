/*
 * One stream of batch records feeds the tables, the pictures and the sensitivity tally, and at the
 * end the ranking from the tally goes to the pictures as well. The constructor checks the paths
 * and builds only what the study needs: the tally for a Latin hypercube, the pictures when a plots
 * folder or a report is named. The calls then run in order: open, batch_finished for each record,
 * finish.
 */
#include "cli/study/study_outputs.h"

#include <cstdio>

#include "base/study_input_error.h"
#include "cli/command_runner.h"
#include "plots/picture_paths.h"
#include "study_output/sensitivity_output.h"

namespace zentrel {

namespace {

// The report and the charts, and `inputs`, for the check of all the study's files.
std::vector<NamedFile> other_files(const StudyPictureSettings& pictures, const StudyDesign& design,
                                   const std::vector<NamedFile>& inputs) {
  std::vector<NamedFile> files = inputs;
  if (pictures.report)
    files.push_back({"--report " + *pictures.report, *pictures.report, FileRole::Output});
  add_chart_files(files, pictures.plots, study_chart_names(design.plan, design.lhs.has_value()));
  return files;
}

}  // namespace

// The braces fill the fields by position, so this order has to follow the declaration of
// StudyFileNames.
StudyFileNames study_file_names(const StudyRequest& options) {
  return {options.design, options.csv,         options.json,  options.curves,
          options.pooled, options.sensitivity, options.resume};
}

StudyOutputSettings study_output_settings(const StudyRequest& options) {
  return {study_file_names(options),
          {options.plots, options.report, options.design, options.values, options.scenario}};
}

// The design is kept by reference and read again in finish, so it must outlive this object.
// `pictures` refers into `settings`, so moving settings.pictures away has to stay the last use of
// it.
StudyOutputs::StudyOutputs(StudyOutputSettings settings, const StudyDesign& design,
                           std::string command, int64_t agent_budget,
                           const std::vector<NamedFile>& inputs)
    : files_named_(settings.files),
      design_(design),
      files_(settings.files, design.plan, other_files(settings.pictures, design, inputs)) {
  const StudyPictureSettings& pictures = settings.pictures;
  if (const auto problem = picture_paths_problem(pictures.plots, pictures.report))
    throw StudyInputError(*problem);
  // The charts of a folder made just now are locked now that it is there.
  std::vector<NamedFile> charts;
  add_chart_files(charts, pictures.plots, study_chart_names(design.plan, design.lhs.has_value()));
  files_.lock(charts);
  if (design.lhs) tally_.emplace(design.plan.sets.size());
  if (pictures.plots || pictures.report)
    pictures_.emplace(std::move(settings.pictures), design.plan, std::move(command),
                      "zentrel-study " ZENTREL_VERSION, agent_budget);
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
    // The tally exists only when design.lhs does, so the dereference holds as long as the design
    // is unchanged.
    const std::vector<SensitivityRow> rows = tally_->rows(*design_.lhs);
    const std::vector<MeasureTies> ties = tally_->ties(*design_.lhs);
    write_ranking(files_named_.sensitivity, rows, ties,
                  static_cast<int64_t>(design_.plan.sets.size()),
                  !files_named_.csv || is_standard_output(files_named_.csv));
    // The ranking has to reach the pictures before their finish below, which draws the charts.
    if (pictures_) pictures_->add_ranking(rows, ties);
  }
  if (pictures_) pictures_->finish();
}

}  // namespace zentrel
