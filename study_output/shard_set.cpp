#include "study_output/shard_set.h"

#include <fstream>
#include <map>
#include <memory>

#include "base/study_input_error.h"
#include "text/count_text.h"

namespace zentrel {

namespace {

struct ShardFileContents {
  ShardHeader header;
  int64_t batch_lines = 0;
  std::optional<int64_t> end;  // the end line's count, when the last line is one
};

// Reads the header, counts the lines after it and reads the last: a whole shard ends with its
// end line.
ShardFileContents read_contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw StudyInputError("cannot read the shard file " + path);
  ShardFileContents contents;
  std::string line;
  if (!std::getline(in, line))
    throw StudyInputError(path + ": empty, not a shard file of zentrel-study");
  contents.header = read_shard_header(line, path + ":1");
  std::string last;
  int64_t lines = 0;
  bool cut_short = false;
  while (std::getline(in, line)) {
    if (in.eof()) {  // no newline: a line cut short
      cut_short = true;
      break;
    }
    ++lines;
    last.swap(line);
  }
  if (lines > 0 && !cut_short) contents.end = read_shard_end(last);
  contents.batch_lines = contents.end ? lines - 1 : lines;
  return contents;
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

}  // namespace

ShardSet::ShardSet(std::vector<std::string> paths, const std::string& version) {
  if (paths.empty()) throw StudyInputError("merge needs the shard files");
  std::vector<ShardFileContents> files;
  for (const std::string& path : paths) {
    files.push_back(read_contents(path));
    const ShardHeader& header = files.back().header;
    if (header.version != version)
      throw StudyInputError(path + " was written by zentrel-study " + header.version +
                            ", and this is " + version +
                            ": merge with the version that ran the shards");
    if (const auto problem = difference(files.front().header, paths.front(), header, path))
      throw StudyInputError(*problem);
  }
  header_ = files.front().header;
  const int64_t count = header_.shard.count;
  std::map<int64_t, std::size_t> by_shard;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const int64_t index = files[i].header.shard.index;
    const std::string shard_name =
        "shard " + std::to_string(index) + " of " + std::to_string(count);
    if (const auto earlier = by_shard.find(index); earlier != by_shard.end())
      throw StudyInputError(paths[i] + " and " + paths[earlier->second] + " are both " +
                            shard_name);
    by_shard[index] = i;
    const int64_t expected = shard_batch_count(header_.batches, files[i].header.shard);
    if (files[i].end != expected || files[i].batch_lines != expected)
      throw StudyInputError(paths[i] + " is incomplete: it holds " +
                            std::to_string(files[i].batch_lines) + " of " +
                            counted(expected, "batch", "batches") + " of " + shard_name +
                            (files[i].end ? " (changed since?)"
                                          : "; complete it with the shard's command and --resume"));
  }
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
    files.push_back({"shard file " + path, path, FileRole::Input});
  return files;
}

void ShardSet::replay(bool with_curves, bool keep_sizes, StudyObserver& observer) const {
  const StudyPlan& plan = header_.study.design.plan;
  const auto count = static_cast<int64_t>(paths_.size());
  std::vector<std::unique_ptr<std::ifstream>> files;
  std::vector<uint64_t> line_numbers(paths_.size(), 1);
  std::string line;
  for (const std::string& path : paths_) {
    files.push_back(std::make_unique<std::ifstream>(path, std::ios::binary));
    if (!*files.back() || !std::getline(*files.back(), line))
      throw StudyInputError("cannot read the shard file " + path);
  }
  for (int64_t k = 1; k <= plan.batches(); ++k) {
    const auto shard = static_cast<std::size_t>((k - 1) % count);
    const std::string where = paths_[shard] + ":" + std::to_string(++line_numbers[shard]);
    if (!std::getline(*files[shard], line)) throw StudyInputError("cannot read " + where);
    ShardBatch batch = read_shard_batch(line, where);
    if (batch.batch != k)
      throw StudyInputError(where + ": batch " + std::to_string(batch.batch) + " where batch " +
                            std::to_string(k) + " belongs");
    BatchRecord record = batch_record(plan, k);
    record.result = std::move(batch.result);
    measure_batch(plan, with_curves, keep_sizes, record);
    observer.batch_finished(record);
  }
}

}  // namespace zentrel
