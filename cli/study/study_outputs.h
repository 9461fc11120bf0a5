#pragma once

// Everything a study writes from its batches, fed in study order: the tables (StudyFiles), the
// charts and report, and the ranking of a Latin hypercube with its table on standard output. A
// study on one machine feeds it from its runner, a merge from the shards' files; both write the
// same bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plots/study_pictures.h"
#include "study/sensitivity.h"
#include "study/study_design.h"
#include "study/study_request.h"
#include "study_output/study_files.h"

namespace zentrel {

// What the outputs write: the tables (and the design file they must not be), the pictures.
struct StudyOutputSettings {
  StudyFileNames files;
  StudyPictureSettings pictures;
};

// The study's files as the layers below name them.
StudyFileNames study_file_names(const StudyRequest& options);
StudyOutputSettings study_output_settings(const StudyRequest& options);

class StudyOutputs : public StudyObserver {
 public:
  // Checks every path the study will write (and that none is one of `inputs`); throws
  // StudyInputError and touches no file. `command` is the study's command as echoed in the
  // charts and the report.
  StudyOutputs(StudyOutputSettings settings, const StudyDesign& design, std::string command,
               int64_t agent_budget, const std::vector<NamedFile>& inputs = {});

  int64_t first_batch() const { return files_.first_batch(); }
  // What the batches must carry: every size (for the pooled rows and the charts), the curves.
  bool keep_sizes() const { return files_named_.pooled.has_value() || pictures_.has_value(); }
  bool year_curves() const { return files_named_.curves.has_value(); }

  // Creates the files (or reopens those of a resumed study).
  void open();
  void batch_finished(const BatchRecord& record) override;
  // Every batch is in: the tables take their names, the ranking is worked out and written, the
  // charts are drawn. Throws std::runtime_error when a file cannot be written.
  void finish();
  // After an interruption or a failure of a merge: see StudyFiles::remove_partial_files.
  void remove_partial_files() { files_.remove_partial_files(); }

  bool any_set_failed() const { return files_.any_set_failed(); }

 private:
  StudyFileNames files_named_;
  const StudyDesign& design_;
  StudyFiles files_;
  std::optional<StudyPictures> pictures_;
  std::optional<SensitivityTally> tally_;
};

}  // namespace zentrel
