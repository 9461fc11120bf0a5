#pragma once

// Finds a record of a CSV file by a quick pass over its bytes that reads nothing into fields:
// for a reader that refuses a file with too many records before it does any work on the first.

#include <cstddef>
#include <optional>
#include <string>

namespace zentrel {

struct CsvPlace {
  int line = 0;
  int column = 0;
};

class CsvRecordFinder {
 public:
  // Path "-" is standard input: made before anything reads it, the finder notes where it starts.
  explicit CsvRecordFinder(const std::string& path);
  // Finds the records of the regular file open as `fd` (not closed), from its start.
  explicit CsvRecordFinder(int fd) : fd_(fd) {}

  // Where the record numbered `index` (0 for the first, the header) starts, counted as CsvReader
  // counts: blank lines are no records, a line end inside quotes ends no record, the place is the
  // record's first character after its leading blanks, lines and columns as TextFileCursor numbers
  // them. Reads the file apart from any reader of it (it moves no file position). Null when the
  // file has no such record, or is no regular file (a pipe is read once: that is the reader's), or
  // cannot be read: the reader then meets what the file holds. Faults (an unclosed quote, invalid
  // UTF-8) are not looked at: a record past them is found only while the pass agrees with the
  // reader.
  std::optional<CsvPlace> find(std::size_t index) const;

 private:
  std::string path_;
  long long stdin_start_ = -1;  // where standard input started, when it is a regular file
  int fd_ = -1;                 // an open file's, instead of a path
};

}  // namespace zentrel
