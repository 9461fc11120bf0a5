#pragma once

// A table file that grows by whole rows: every row goes to the system in one write, so a study
// that stops keeps only complete rows, and a write that fails (a full disk, a file-size limit) is
// taken back, so the file ends after the last row that was written whole.

#include <cstdint>
#include <string>

namespace zentrel {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes to standard output, which is never closed here.
  void use_standard_output();
  // Creates or empties the file.
  void create(const std::string& path);
  // Creates a new file in the folder of `path`, under a hidden name no file had: a temporary
  // file that is to take `path`'s place.
  void create_beside(const std::string& path);
  // Opens an existing file and cuts it to its first `bytes` bytes, to append after them.
  void reopen_at(const std::string& path, uint64_t bytes);

  // Throws std::runtime_error naming the file and the system's reason, after cutting a regular
  // file back to where it ended before this write began (standard output and devices are left
  // as they are: what reached them cannot be taken back).
  void write(const std::string& text);
  void close();
  // Closes the file without a word, as when it is to be removed after a failure.
  void abandon();
  bool is_open() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

 private:
  void note_whole_size();

  int fd_ = -1;
  bool owned_ = false;
  std::string path_;
  bool can_cut_back_ = false;  // a regular file of ours
  uint64_t whole_size_ = 0;    // where it ends after the last whole write
};

// Where the first `lines` complete lines of a file end, or none when it has fewer.
struct LineScan {
  uint64_t complete_lines = 0;  // up to `lines`
  uint64_t end_offset = 0;      // just after the last of them
};
LineScan scan_lines(const std::string& path, uint64_t lines);

// Renames `from` to `to`, replacing it; throws std::runtime_error.
void rename_file(const std::string& from, const std::string& to);

}  // namespace zentrel
