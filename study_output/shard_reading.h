#pragma once

// One shard file read once, line by line, from its header to its end line: every batch line
// read in its exact shape and checked against the study's plan, in the place its shard gives it.

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "study_output/shard_batch_check.h"
#include "study_output/shard_file.h"

namespace zentrel {

// The name that stands for standard input among the shard files.
inline constexpr const char* kStandardInputName = "-";

class ShardReading {
 public:
  // Opens `path` (kStandardInputName: standard input) and reads its header; messages name the
  // file `name`. Throws StudyInputError.
  ShardReading(const std::string& path, const std::string& name);

  const ShardHeader& header() const { return header_; }
  // A regular file, which can be read again (a pipe, a FIFO or standard input cannot).
  bool can_read_again() const { return regular_; }

  // Where a batch line stands in its file.
  struct Place {
    uint64_t offset = 0;  // of the line's first byte
    uint64_t line = 0;    // from 1, the header's
  };
  using Keep = std::function<void(int64_t k, ShardBatch&& batch, Place place)>;

  // Reads the batch lines, checks each with `check` as the batch its place makes it, hands it to
  // `keep`, and checks the end line. Throws StudyInputError naming the file and line, or
  // BatchInterrupted once `stop` is set (looked at between lines).
  void read_batches(ShardBatchCheck& check, const Keep& keep, const std::atomic<bool>* stop);

 private:
  std::string name_;
  std::ifstream in_;
  bool regular_ = false;
  uint64_t offset_ = 0;  // of the next line
  ShardHeader header_;
};

}  // namespace zentrel
