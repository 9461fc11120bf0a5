#pragma once

// A shard's file, fed its batches in study order: the header, a line per batch, and the end line
// once the last is in. Every line goes whole to the system, so a shard that stops keeps only
// whole batches, and --resume goes on after the last of them.

#include <cstdint>
#include <string>

#include "study/study_runner.h"
#include "study_output/output_file.h"
#include "study_output/shard_file.h"
#include "study_output/study_paths.h"

namespace zentrel {

class ShardWriter : public StudyObserver {
 public:
  // Checks the path (it can be written, it is not the design file) and, for a resume, that the
  // file is this shard's. Throws StudyInputError naming the file and touches no file.
  // `path` is the shard's file; `options` name the design file and say whether to resume;
  // `inputs` are other files the study reads (the sets' starting files), which it may not be.
  ShardWriter(const StudyFileNames& options, std::string path, ShardHeader header,
              const std::vector<NamedFile>& inputs = {});

  // The first batch still to run: the shard's first unless resuming. Past the study's last
  // batch when the shard is complete.
  int64_t first_batch() const { return first_batch_; }

  // Creates the file, or for a resume cuts it after its last whole batch.
  void open();
  void batch_finished(const BatchRecord& record) override;
  // Every batch of the shard is in: the end line.
  void finish();

  bool any_set_failed() const { return any_set_failed_; }

 private:
  void check_resume();

  OutputLocks locks_;  // held while the shard writes
  std::string path_;
  std::string header_line_;
  ShardChoice shard_;
  int64_t batches_ = 0;  // of the study
  bool resuming_ = false;
  bool complete_ = false;    // a resumed file that has its end line
  uint64_t keep_bytes_ = 0;  // for a resume: the whole lines to keep
  int64_t first_batch_ = 0;
  int64_t written_ = 0;  // batch lines in the file
  bool any_set_failed_ = false;
  OutputFile file_;
};

}  // namespace zentrel
