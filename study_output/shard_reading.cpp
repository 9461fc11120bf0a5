/*
 * Reads a shard file in one forward pass. The constructor opens the stream and consumes the
 * header; read_batches then goes on from the second line, so it can run only once per object. Each
 * batch line is parsed, checked against the batch its position calls for and handed to the caller
 * with its place in the file. Only an end line that agrees with the number of batches read
 * finishes the pass normally.
 */
#include "study_output/shard_reading.h"

#include <sys/stat.h>

#include "base/study_input_error.h"
#include "system/interrupt_signals.h"
#include "text/count_text.h"

namespace zentrel {

ShardReading::ShardReading(const std::string& path, const std::string& name)
    : name_(name), in_(path == kStandardInputName ? "/dev/stdin" : path, std::ios::binary) {
  if (!in_) throw StudyInputError("cannot read the shard file " + name_);
  struct stat info {};
  regular_ =
      path != kStandardInputName && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  std::string line;
  if (!std::getline(in_, line))
    throw StudyInputError(name_ + ": empty, not a shard file of zentrel-study");
  // The extra 1 is the newline, which std::getline removes; without it each later offset would
  // fall short.
  offset_ = line.size() + 1;
  header_ = read_shard_header(line, name_ + ":1");
}

void ShardReading::read_batches(ShardBatchCheck& check, const Keep& keep,
                                const std::atomic<bool>* stop) {
  const ShardChoice shard = header_.shard;
  const int64_t expected = shard_batch_count(header_.batches, shard);
  const std::string shard_name =
      "shard " + std::to_string(shard.index) + " of " + std::to_string(shard.count);
  const auto incomplete = [&](int64_t held, const std::string& why) {
    return StudyInputError(name_ + " is incomplete: it holds " + std::to_string(held) + " of " +
                           counted(expected, "batch", "batches") + " of " + shard_name + why);
  };
  const std::string resume = "; complete it with the shard's command and --resume";
  int64_t held = 0;
  std::string line;
  for (uint64_t number = 2; std::getline(in_, line); ++number) {
    if (stop != nullptr && stop->load()) throw BatchInterrupted();
    const std::string where = name_ + ":" + std::to_string(number);
    // Tested before the line is parsed, so an end line without its newline also counts as cut
    // short.
    if (in_.eof())  // no newline: a line cut short, as a killed shard leaves it
      throw incomplete(held, resume + " (line " + std::to_string(number) + " is cut short)");
    const Place place{offset_, number};
    offset_ += line.size() + 1;
    if (line.starts_with("{\"end\":")) {
      const std::optional<int64_t> end = read_shard_end(line);
      if (!end) throw StudyInputError(where + ": not the end line of a shard file");
      // Both the end line's count and the shard's expected count must equal the batches read.
      if (*end != held || held != expected) throw incomplete(held, " (changed since?)");
      // Even an empty line after the end line is refused.
      if (std::getline(in_, line) || !in_.eof())
        throw StudyInputError(name_ + ":" + std::to_string(number + 1) +
                              ": a line after the end line");
      return;
    }
    if (held == expected)
      throw StudyInputError(where + ": a batch more than the " +
                            counted(expected, "batch", "batches") + " of " + shard_name);
    ShardBatch batch = read_shard_batch(line, where);
    // Shard 2 of 3 in a study of 10 batches expects three lines: batches 2, 5 and 8.
    const int64_t k = shard.index + held * shard.count;
    if (const auto fault = check.fault(k, batch)) throw StudyInputError(where + ": " + *fault);
    keep(k, std::move(batch), place);
    ++held;
  }
  if (in_.bad()) throw StudyInputError("cannot read the shard file " + name_);
  throw incomplete(held, resume);
}

}  // namespace zentrel
