/*
 * Writes one shard's file and, for a resume, works out from the file itself where to go on. The
 * constructor takes the locks and looks at what is there; check_resume walks the lines and leaves
 * the bytes to keep and the next batch to run. open acts on these, batch_finished adds a line per
 * batch, and finish closes the shard with the count of its lines. That count goes on from the
 * lines of a resumed file, so the end line speaks for the whole shard.
 */
#include "study_output/shard_writer.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "base/study_input_error.h"
#include "study_output/study_paths.h"

namespace zentrel {

namespace {

// The file holds a shard's header but not its end line: the batches of a shard that stopped.
bool interrupted_shard(const std::string& path) {
  struct stat info {};
  // A missing or empty file has no batches to lose, and only a regular file can hold them from an
  // earlier run.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) return false;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  // Only the key is looked for, so the header of any shard counts, whatever its study or version.
  if (!std::getline(in, line) || line.find("\"zentrel_study_shard\":") == std::string::npos)
    return false;
  // The end line is short: the file's last bytes hold it whole.
  constexpr std::streamoff kTail = 256;
  const std::streamoff size = static_cast<std::streamoff>(info.st_size);
  in.clear();
  // A file of 1000 bytes is read from byte 744, one of 200 from its start.
  in.seekg(size > kTail ? size - kTail : 0);
  std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // No newline at the end means the last line was cut short. Otherwise that newline is taken off,
  // so that rfind finds the one before the last line.
  if (tail.empty() || tail.back() != '\n') return true;
  tail.pop_back();
  const std::size_t start = tail.rfind('\n');
  return !read_shard_end(start == std::string::npos ? tail : tail.substr(start + 1));
}

}  // namespace

ShardWriter::ShardWriter(const StudyFileNames& options, std::string path, ShardHeader header,
                         const std::vector<NamedFile>& inputs)
    : path_(std::move(path)),
      header_line_(shard_header_line(header)),
      shard_(header.shard),
      batches_(header.batches),
      first_batch_(header.shard.index) {
  std::vector<NamedFile> others = inputs;
  others.push_back({"--shard-file " + path_, path_, FileRole::Output});
  // Locks the file before it is read, so that what check_resume finds still holds when open cuts
  // the file.
  const std::vector<NamedFile> files = check_study_paths(options, others, locks_);
  struct stat info {};
  // A missing file does not count as empty, so a resume goes on to check_resume, which refuses it.
  const bool empty =
      ::stat(path_.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
  if (options.resume && !empty) check_resume();  // an empty file: killed before its header
  if (options.resume) remove_stale_study_temporaries(files);
  if (!options.resume && interrupted_shard(path_))
    throw StudyInputError("--shard-file " + path_ +
                          " holds the batches of an interrupted shard: complete it with --resume "
                          "and its --seed, or remove the file");
}

void ShardWriter::check_resume() {
  std::ifstream in(path_, std::ios::binary);
  if (!in) throw StudyInputError("--resume: cannot read " + path_);
  std::string line;
  if (!std::getline(in, line) || in.eof() || line + "\n" != header_line_)
    throw StudyInputError("--resume: " + path_ +
                          " is not this shard's file (other options, --seed, --shard or "
                          "version?)");
  uint64_t bytes = line.size() + 1;
  // The shard's batches lie shard_.count apart. Shard 2 of 3 in a study of 10 batches expects 2, 5
  // and 8, then 11, which is past the last batch: only then may the end line come.
  int64_t expected = shard_.index;
  uint64_t line_number = 1;
  while (std::getline(in, line) && !in.eof()) {  // a last line cut short is dropped
    ++line_number;
    const std::string where = path_ + ":" + std::to_string(line_number);
    if (const auto end = read_shard_end(line)) {
      if (*end != written_ || expected <= batches_)
        throw StudyInputError("--resume: " + where + ": the end line does not match the batches");
      complete_ = true;
      // The end line is kept as well; whatever follows it is not counted in keep_bytes_.
      bytes += line.size() + 1;
      break;
    }
    const ShardBatch batch = read_shard_batch(line, "--resume: " + where);
    if (batch.batch != expected)
      throw StudyInputError("--resume: " + where + ": batch " + std::to_string(batch.batch) +
                            " where batch " + std::to_string(expected) + " belongs");
    // Failures in the lines kept count too, so any_set_failed answers for the whole shard and not
    // just for this run.
    if (batch.result.error) any_set_failed_ = true;
    ++written_;
    expected += shard_.count;
    bytes += line.size() + 1;
  }
  resuming_ = true;
  keep_bytes_ = bytes;
  first_batch_ = expected;
}

void ShardWriter::open() {
  if (resuming_) {
    file_.reopen_at(path_, keep_bytes_);
    return;
  }
  file_.create(path_);
  file_.write(header_line_);
}

void ShardWriter::batch_finished(const BatchRecord& record) {
  if (record.result.error) any_set_failed_ = true;
  file_.write(shard_batch_line(record));
  ++written_;
}

void ShardWriter::finish() {
  // A complete file that was resumed kept its end line, and a second one must not follow it.
  if (!complete_) file_.write(shard_end_line(written_));
  file_.close();
}

}  // namespace zentrel
