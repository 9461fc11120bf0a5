#pragma once

// The files of a study, fed batch by batch in study order: the table (a file or standard
// output) and the pooled table grow by whole rows; the JSON table and the curves grow as
// "<file>.partial" and take their names when the last batch is in. The table is written last
// for every batch, so its rows say how far a study came: a resume trims the other files to
// match and goes on from there, or starts afresh when nothing at all was written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "study/sizes_growth.h"
#include "study/study_runner.h"
#include "study_output/baseline_rows.h"
#include "study_output/output_file.h"
#include "study_output/study_paths.h"
#include "system/file_identity.h"

namespace zentrel {

class StudyFiles : public StudyObserver {
 public:
  // Checks every path (with `others`, the report and the charts: see check_study_paths) and, for
  // a resume, the rows already written. Throws StudyInputError and touches no file.
  StudyFiles(const StudyFileNames& options, const StudyPlan& plan,
             const std::vector<NamedFile>& others = {});

  // Locks more of the study's outputs, with those it holds; throws StudyInputError when another
  // command writes one.
  void lock(const std::vector<NamedFile>& files);

  // The first batch still to run (1 unless resuming).
  int64_t first_batch() const { return first_batch_; }

  // Creates the files, or for a resume trims them to the batches already done.
  void open();

  void batch_finished(const BatchRecord& record) override;

  // Every batch is in: the JSON table and the curves take their names.
  void finish();

  // For work that cannot be resumed (a merge, which is run again from its shards), after an
  // interruption or a failure: closes the files and removes the "<file>.partial" ones, so that
  // they stand in the way of no later run. The tables keep their whole rows.
  void remove_partial_files();

  bool any_set_failed() const { return any_set_failed_; }

 private:
  struct Resume {
    int64_t batches_done = 0;
    uint64_t table_bytes = 0;
    bool any_set_failed = false;  // among the rows kept
  };
  Resume check_resume() const;
  // The files of the resume are there but empty, as a study killed before its header leaves them.
  bool nothing_written() const;
  void add_to_pool(const BatchRecord& record);

  OutputLocks locks_;  // held while the study writes
  const StudyFileNames options_;
  const StudyPlan& plan_;
  bool resuming_ = false;  // else the files are made anew
  int64_t first_batch_ = 1;
  uint64_t table_bytes_ = 0;  // for a resume: the rows to keep
  bool any_set_failed_ = false;

  OutputFile table_;
  OutputFile pooled_;
  OutputFile json_;
  OutputFile curves_;

  // The current set's replicates, for the pooled row.
  std::vector<int32_t> pool_sizes_;
  SizesGrowth pool_growth_;  // counts the pool against the memory room
  std::optional<std::string> pool_error_;
  ScenarioTally pool_tally_;
  int64_t pool_females_ = 0;  // after the last year, over the pool's runs
  int64_t pool_males_ = 0;
  std::optional<BaselineRows> compared_;  // when the plan has a baseline
  std::string json_rows_;  // of a JSON table on standard output, which is written whole at the end
};

}  // namespace zentrel
