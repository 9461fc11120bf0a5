#include "study_output/shard_set.h"

#include <fstream>
#include <map>
#include <optional>
#include <utility>

#include "base/errors.h"
#include "base/study_input_error.h"
#include "study_output/shard_batch_check.h"
#include "system/interrupt_signals.h"
#include "system/memory_limits.h"
#include "text/count_text.h"

namespace zentrel {

namespace {

// How messages name a shard file.
std::string shown_name(const std::string& path) {
  return path == kStandardInputName ? "standard input" : path;
}

// "--n-ini 5,10 --seed 7": a header's options as one text for a message.
std::string arguments_text(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& word : arguments) text += (text.empty() ? "" : " ") + word;
  return text;
}

// Why `later` is not a shard of the same study as `first` (both named by path), or nothing.
std::optional<std::string> difference(const ShardHeader& first, const std::string& first_path,
                                      const ShardHeader& later, const std::string& later_path) {
  const std::string other = later_path + " is a shard of another study than " + first_path + ": ";
  if (later.seed != first.seed)
    return other + "its seed is " + std::to_string(later.seed) + ", not " +
           std::to_string(first.seed);
  if (later.arguments != first.arguments)
    return other + "its options are \"" + arguments_text(later.arguments) + "\", not \"" +
           arguments_text(first.arguments) + "\"";
  if (later.shard.count != first.shard.count)
    return other + "it is one of " + std::to_string(later.shard.count) + " shards, not of " +
           std::to_string(first.shard.count);
  if (later.batches != first.batches || later.sets_digest != first.sets_digest ||
      !(later.study == first.study))
    return other + "its parameter sets differ (a design file changed between the shards?)";
  return std::nullopt;
}

// The batches read so far, kept for the write: refused once they would pass the memory left
// (asked once; the rest of the merge needs little beside them).
class Keeper {
 public:
  explicit Keeper(std::vector<SetBatchResult>& batches) : batches_(batches) {}
  void keep(int64_t k, SetBatchResult&& result) {
    kept_bytes_ += static_cast<int64_t>(result.sizes.capacity() * sizeof(int32_t));
    if (kept_bytes_ > room_) throw OutOfMemoryError();
    batches_[static_cast<std::size_t>(k - 1)] = std::move(result);
  }

 private:
  std::vector<SetBatchResult>& batches_;
  int64_t room_ = available_memory();
  int64_t kept_bytes_ = 0;
};

// One shard file, read once from its header to its end line.
class ShardReading {
 public:
  ShardReading(const std::string& path, const std::string& name)
      : name_(name), in_(path == kStandardInputName ? "/dev/stdin" : path, std::ios::binary) {
    if (!in_) throw StudyInputError("cannot read the shard file " + name_);
    std::string line;
    if (!std::getline(in_, line))
      throw StudyInputError(name_ + ": empty, not a shard file of zentrel-study");
    header_ = read_shard_header(line, name_ + ":1");
  }
  const ShardHeader& header() const { return header_; }

  // The batch lines, each checked and kept, then the end line.
  void read_batches(ShardBatchCheck& check, Keeper& keeper, const std::atomic<bool>* stop) {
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
      if (in_.eof())  // no newline: a line cut short, as a killed shard leaves it
        throw incomplete(held, resume + " (line " + std::to_string(number) + " is cut short)");
      if (line.starts_with("{\"end\":")) {
        const std::optional<int64_t> end = read_shard_end(line);
        if (!end) throw StudyInputError(where + ": not the end line of a shard file");
        if (*end != held || held != expected) throw incomplete(held, " (changed since?)");
        if (std::getline(in_, line) || !in_.eof())
          throw StudyInputError(name_ + ":" + std::to_string(number + 1) +
                                ": a line after the end line");
        return;
      }
      if (held == expected)
        throw StudyInputError(where + ": a batch more than the " +
                              counted(expected, "batch", "batches") + " of " + shard_name);
      ShardBatch batch = read_shard_batch(line, where);
      const int64_t k = shard.index + held * shard.count;
      if (const auto fault = check.fault(k, batch)) throw StudyInputError(where + ": " + *fault);
      keeper.keep(k, std::move(batch.result));
      ++held;
    }
    if (in_.bad()) throw StudyInputError("cannot read the shard file " + name_);
    throw incomplete(held, resume);
  }

 private:
  std::string name_;
  std::ifstream in_;
  ShardHeader header_;
};

}  // namespace

ShardSet::ShardSet(std::vector<std::string> paths, const std::string& version,
                   const std::atomic<bool>* stop) {
  if (paths.empty()) throw StudyInputError("merge needs the shard files");
  std::map<int64_t, std::size_t> by_shard;
  std::optional<ShardBatchCheck> check;
  std::optional<Keeper> keeper;
  bool standard_input = false;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string name = shown_name(paths[i]);
    if (paths[i] == kStandardInputName && std::exchange(standard_input, true))
      throw StudyInputError("standard input (-) is given twice: a stream is read only once");
    ShardReading reading(paths[i], name);
    const ShardHeader& header = reading.header();
    if (header.version != version)
      throw StudyInputError(name + " was written by zentrel-study " + header.version +
                            ", and this is " + version +
                            ": merge with the version that ran the shards");
    if (i == 0) {
      header_ = header;
      batches_.resize(static_cast<std::size_t>(header_.batches));
      check.emplace(header_.study.design.plan);
      keeper.emplace(batches_);
    } else if (const auto problem = difference(header_, shown_name(paths.front()), header, name)) {
      throw StudyInputError(*problem);
    }
    const int64_t index = header.shard.index;
    if (const auto earlier = by_shard.find(index); earlier != by_shard.end())
      throw StudyInputError(name + " and " + shown_name(paths[earlier->second]) +
                            " are both shard " + std::to_string(index) + " of " +
                            std::to_string(header.shard.count));
    by_shard[index] = i;
    reading.read_batches(*check, *keeper, stop);
  }
  const int64_t count = header_.shard.count;
  for (int64_t index = 1; index <= count; ++index)
    if (!by_shard.contains(index))
      throw StudyInputError("shard " + std::to_string(index) + " of " + std::to_string(count) +
                            " is missing: give the file written with --shard " +
                            std::to_string(index) + "/" + std::to_string(count) + " (" +
                            counted(static_cast<int64_t>(paths.size()), "file", "files") +
                            " given)");
  for (const auto& [index, i] : by_shard) paths_.push_back(paths[i]);
  header_.shard = {1, count};
}

std::vector<NamedFile> ShardSet::input_files() const {
  std::vector<NamedFile> files;
  for (const std::string& path : paths_)
    if (path != kStandardInputName) files.push_back({"shard file " + path, path, FileRole::Input});
  return files;
}

bool ShardSet::replay(bool with_curves, bool keep_sizes, StudyObserver& observer,
                      const std::atomic<bool>* stop) {
  const StudyPlan& plan = header_.study.design.plan;
  for (int64_t k = 1; k <= plan.batches(); ++k) {
    if (stop != nullptr && stop->load()) return false;
    BatchRecord record = batch_record(plan, k);
    record.result = std::move(batches_[static_cast<std::size_t>(k - 1)]);
    measure_batch(plan, with_curves, keep_sizes, record);
    observer.batch_finished(record);
  }
  return true;
}

}  // namespace zentrel
