#pragma once

// The shard files of one study, given in any order, for the merge: checked to be every shard of
// one study, each complete, before anything is written; then read batch by batch in study order,
// each batch measured as the study measures it, so that the study's files come out the same.

#include <cstdint>
#include <string>
#include <vector>

#include "study/study_plan.h"
#include "study/study_runner.h"
#include "study_output/shard_file.h"
#include "system/file_identity.h"

namespace zentrel {

class ShardSet {
 public:
  // Reads every file's header and checks that the files are shards 1 to N of one study, written
  // by this `version`, each once and complete. Throws StudyInputError naming the file.
  ShardSet(std::vector<std::string> paths, const std::string& version);

  // The study's header, as every shard has it (but the shard's own number).
  const ShardHeader& header() const { return header_; }

  // The shard files, for the check that no output overwrites one.
  std::vector<NamedFile> input_files() const;

  // Hands every batch of the header's study to `observer` in study order, measured as the study's
  // runner measures it (curves when `with_curves`; sizes kept when `keep_sizes`). Throws
  // StudyInputError naming the file and line of a batch that cannot be read.
  void replay(bool with_curves, bool keep_sizes, StudyObserver& observer) const;

 private:
  std::vector<std::string> paths_;  // by shard, from 1
  ShardHeader header_;
};

}  // namespace zentrel
