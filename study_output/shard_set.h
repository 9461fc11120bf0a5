#pragma once

// The shard files of one study, given in any order, for the merge: each read through once, line
// by line (a pipe or standard input as well as a file), and checked before anything is written:
// every shard of one study, each complete, every batch line the batch of the study's plan it
// stands for. Then handed on batch by batch in study order, each batch measured as the study
// measures it, so that the study's files come out the same. The batches of a stream are kept in
// memory from the check to the write; those of a regular file are read again (and checked again)
// from where the check found them, so that a merge of large files needs little memory.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "study/study_plan.h"
#include "study/study_runner.h"
#include "study_output/shard_file.h"
#include "study_output/shard_reading.h"
#include "system/file_identity.h"

namespace zentrel {

class ShardSet {
 public:
  // Reads every file (kStandardInputName, "-": standard input) and checks that the files are shards
  // 1 to N of one study, written by this `version`, each once and complete, and every batch line
  // against the plan the header holds. Throws StudyInputError naming the file and line,
  // OutOfMemoryError when the batches would not fit in the memory left, or BatchInterrupted
  // once `stop` is set (looked at between lines).
  ShardSet(std::vector<std::string> paths, const std::string& version,
           const std::atomic<bool>* stop = nullptr);

  // The study's header, as every shard has it (but the shard's own number).
  const ShardHeader& header() const { return header_; }

  // The shard files, for the check that no output overwrites one (standard input is none).
  std::vector<NamedFile> input_files() const;

  // Hands every batch of the header's study to `observer` in study order, measured as the study's
  // runner measures it (curves when `with_curves`; sizes kept when `keep_sizes`), once. Returns
  // false when `stop` was set before the last batch. Throws std::runtime_error (StudyInputError
  // among them) when a file cannot be read again or a line changed since the check.
  bool replay(bool with_curves, bool keep_sizes, StudyObserver& observer,
              const std::atomic<bool>* stop = nullptr);

 private:
  std::vector<std::string> paths_;  // by shard, from 1
  ShardHeader header_;
  // Where each batch is, in study order: in memory, or at its place in its shard's file.
  struct StoredBatch {
    std::unique_ptr<SetBatchResult> kept;
    ShardReading::Place place;
  };
  std::vector<StoredBatch> batches_;
};

}  // namespace zentrel
