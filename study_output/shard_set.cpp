/*
 * Turns a set of shard files back into the batch records of one study. The constructor takes the
 * files as given, compares each header with the first one's, and notes for every batch its place
 * in the file or, where the input cannot be read again, the result itself. It then puts the paths
 * in shard order, which replay relies on: it walks the batches in study order, finds the file from
 * the batch number alone and reads the line there again. Kept results are moved out as they are
 * handed on, so one replay uses them up.
 */
#include "study_output/shard_set.h"

#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "base/errors.h"
#include "base/study_input_error.h"
#include "study_output/shard_batch_check.h"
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
  // The options can match word for word while the design file they name has other contents, so the
  // batches, the digest and the study itself are compared as well.
  if (later.batches != first.batches || later.sets_digest != first.sets_digest ||
      !(later.study == first.study))
    return other + "its parameter sets differ (a design file changed between the shards?)";
  return std::nullopt;
}

// The memory the batches of streams may take, asked once: the rest of the merge needs little
// beside them.
class StreamRoom {
 public:
  // Counts capacity, not size, since that is what the vector holds: a capacity of 1,000,000 sizes
  // adds 4,000,000 bytes. The sum covers all stream shards together, not each file by itself.
  void take(const SetBatchResult& result) {
    taken_ += static_cast<int64_t>(result.sizes.capacity() * sizeof(int32_t));
    if (taken_ > room_) throw OutOfMemoryError();
  }

 private:
  // Read once, before any batch is kept, so that taken_ is held against one fixed figure.
  int64_t room_ = available_memory();
  int64_t taken_ = 0;
};

// Reads batch k's line again at `place` in `in` (at `*next` after the line read before), checks
// it again and returns its batch.
SetBatchResult read_again(std::ifstream& in, uint64_t& next, const std::string& path, int64_t k,
                          ShardReading::Place place, ShardBatchCheck& check) {
  // The batches of a shard follow each other in its file, so the stream usually stands at the
  // right place already and keeps its buffer; the seek is for when it does not.
  if (next != place.offset) in.seekg(static_cast<std::streamoff>(place.offset));
  std::string line;
  const std::string where = path + ":" + std::to_string(place.line);
  // A last line without its newline still reads, but sets eof: the file has been cut short since
  // the check, which found the line whole.
  if (!std::getline(in, line) || in.eof())
    throw std::runtime_error("cannot read " + where + " again (changed during the merge?)");
  // The newline counts too: a line of 120 bytes at offset 500 leaves the stream at 621.
  next = place.offset + line.size() + 1;
  ShardBatch batch = read_shard_batch(line, where);
  if (const auto fault = check.fault(k, batch))
    throw std::runtime_error(where + " changed during the merge: " + *fault);
  // A plain return would copy the sizes, as a member of a local is not moved by itself.
  return std::move(batch.result);
}

}  // namespace

ShardSet::ShardSet(std::vector<std::string> paths, const std::string& version,
                   const std::atomic<bool>* stop) {
  if (paths.empty()) throw StudyInputError("merge needs the shard files");
  // From shard number to position in `paths`. It finds a shard given twice, and its order by key
  // later gives paths_ its order.
  std::map<int64_t, std::size_t> by_shard;
  // Empty until the first header is read, since the check needs the plan that header holds.
  std::optional<ShardBatchCheck> check;
  StreamRoom memory;
  bool standard_input = false;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string name = shown_name(paths[i]);
    // exchange sets the flag and gives its old value, so the first "-" passes and the second
    // throws; for other paths it is not reached.
    if (paths[i] == kStandardInputName && std::exchange(standard_input, true))
      throw StudyInputError("standard input (-) is given twice: a stream is read only once");
    ShardReading reading(paths[i], name);
    const ShardHeader& header = reading.header();
    if (header.version != version)
      throw StudyInputError(name + " was written by zentrel-study " + header.version +
                            ", and this is " + version +
                            ": merge with the version that ran the shards");
    // The first file given, whatever its shard number, sets what the others must match. The check
    // is built from the member header_, because `header` belongs to `reading` and goes with it at
    // the end of this pass.
    if (i == 0) {
      header_ = header;
      batches_.resize(static_cast<std::size_t>(header_.batches));
      check.emplace(header_.study.design.plan);
    } else if (const auto problem = difference(header_, shown_name(paths.front()), header, name)) {
      throw StudyInputError(*problem);
    }
    const int64_t index = header.shard.index;
    if (const auto earlier = by_shard.find(index); earlier != by_shard.end())
      throw StudyInputError(name + " and " + shown_name(paths[earlier->second]) +
                            " are both shard " + std::to_string(index) + " of " +
                            std::to_string(header.shard.count));
    by_shard[index] = i;
    const bool again = reading.can_read_again();
    reading.read_batches(
        *check,
        [&](int64_t k, ShardBatch&& batch, ShardReading::Place place) {
          // Batches count from 1, the vector from 0.
          StoredBatch& stored = batches_[static_cast<std::size_t>(k - 1)];
          stored.place = place;
          // For a file that can be read again the place is enough and the result is dropped here.
          // Otherwise its memory is counted before it is kept.
          if (again) return;
          memory.take(batch.result);
          stored.kept = std::make_unique<SetBatchResult>(std::move(batch.result));
        },
        stop);
  }
  const int64_t count = header_.shard.count;
  // Names the lowest shard missing: with shards 1 and 3 of 3 given, the message asks for the file
  // written with --shard 2/3.
  for (int64_t index = 1; index <= count; ++index)
    if (!by_shard.contains(index))
      throw StudyInputError("shard " + std::to_string(index) + " of " + std::to_string(count) +
                            " is missing: give the file written with --shard " +
                            std::to_string(index) + "/" + std::to_string(count) + " (" +
                            counted(static_cast<int64_t>(paths.size()), "file", "files") +
                            " given)");
  // The map runs in ascending shard number, so paths_[0] is shard 1 however the files were given.
  for (const auto& [index, i] : by_shard) paths_.push_back(paths[i]);
  // Until here header_ carries the number of whichever shard came first; resetting it makes the
  // header the same for every order of the files.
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
  const std::size_t count = paths_.size();
  ShardBatchCheck check(plan);
  std::vector<std::unique_ptr<std::ifstream>> files(count);  // opened when first read again
  // Where each shard's stream stands, in bytes; 0 suits a file just opened.
  std::vector<uint64_t> next(count, 0);
  for (int64_t k = 1; k <= plan.batches(); ++k) {
    if (stop != nullptr && stop->load()) return false;
    StoredBatch& stored = batches_[static_cast<std::size_t>(k - 1)];
    BatchRecord record = batch_record(plan, k);
    if (stored.kept) {
      // Moved out and released at once, so the memory held for streams shrinks as the replay goes
      // on.
      record.result = std::move(*stored.kept);
      stored.kept.reset();
    } else {
      // Shard i of N holds batches i, i + N, i + 2N and so on. With 3 shards, batches 1, 4 and 7
      // all give index 0, the file of shard 1.
      const std::size_t shard = static_cast<std::size_t>(k - 1) % count;
      if (!files[shard]) {
        files[shard] = std::make_unique<std::ifstream>(paths_[shard], std::ios::binary);
        if (!*files[shard])
          throw std::runtime_error("cannot read the shard file " + paths_[shard] + " again");
      }
      record.result = read_again(*files[shard], next[shard], paths_[shard], k, stored.place, check);
    }
    measure_batch(plan, with_curves, keep_sizes, record);
    observer.batch_finished(record);
  }
  return true;
}

}  // namespace zentrel
