#pragma once

// Reads a UTF-8 text file one byte at a time, knowing the line and column of each, for readers
// whose errors point at the place in the file. A leading byte-order mark is skipped; a NUL byte
// or a byte that breaks UTF-8 stops the reading with an error at its place. The file is read as a
// stream, front to back, without its size or a seek: a pipe, a FIFO or a terminal does as well.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "text/utf8.h"

namespace zentrel {

class TextFileCursor {
 public:
  static constexpr int kEnd = -1;

  // Path "-" reads standard input, which the messages name "standard input"; other paths are
  // named as input_excerpt shows them. Throws StudyInputError "PATH: cannot be opened: REASON"
  // with the system's reason.
  explicit TextFileCursor(const std::string& path);

  // Reads `file`, which it closes, naming it as `path` would be named: for a copy of a stream.
  TextFileCursor(std::FILE* file, const std::string& path);

  // The next byte (0 to 255) without taking it, or kEnd at the end of the file.
  int peek();
  // Takes the next byte, or returns kEnd. A line ends with LF, CR LF or a lone CR.
  int get();

  // The 1-based line and column (in characters) of the next byte.
  int line() const { return line_; }
  int column() const { return column_; }

  // Throw StudyInputError "PATH:LINE:COLUMN: PROBLEM" or "PATH: PROBLEM".
  [[noreturn]] void fail(int line, int column, const std::string& problem) const;
  [[noreturn]] void fail(const std::string& problem) const;

 private:
  bool fill();
  void check_utf8(unsigned char byte);

  std::string path_;  // as the messages name it
  struct FileCloser {
    void operator()(std::FILE* file) const {
      if (file != stdin) std::fclose(file);
    }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::vector<unsigned char> buffer_;
  std::size_t next_ = 0;
  std::size_t size_ = 0;
  bool at_end_ = false;
  int line_ = 1;
  int column_ = 1;
  bool after_cr_ = false;

  // The UTF-8 sequence being read, and where it started.
  Utf8Checker utf8_;
  int sequence_line_ = 1;
  int sequence_column_ = 1;
};

}  // namespace zentrel
