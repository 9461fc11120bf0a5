#pragma once

// A table file that grows by whole rows: every row goes to the system in one write, so a study
// that stops keeps only complete rows.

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

  // Throws std::runtime_error naming the file and the system's reason.
  void write(const std::string& text);
  void close();
  // Closes the file without a word, as when it is to be removed after a failure.
  void abandon();
  bool is_open() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  bool owned_ = false;
  std::string path_;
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
