#pragma once

// Reads CSV as RFC 4180 writes it (fields separated by commas, optionally in double quotes with ""
// for a quote inside, CRLF or LF line ends), with a few mercies for files written by hand: an
// optional UTF-8 byte-order mark, blank lines ignored, a last line with or without its end, and
// blanks around fields (and around quotes) dropped.

#include <string>
#include <vector>

#include "study_input/text_file_cursor.h"

namespace zentrel {

struct CsvField {
  std::string text;  // without its quotes and surrounding blanks
  int line = 0;      // where it starts: the first character after leading blanks
  int column = 0;
};

class CsvReader {
 public:
  // Throws StudyInputError "PATH: cannot be opened: REASON".
  explicit CsvReader(const std::string& path) : file_(path) {}

  // Reads the next record into `fields`; false at the end of the file. Throws StudyInputError
  // "PATH:LINE:COLUMN: PROBLEM" for a quote that is never closed, text after a closing quote, a
  // quote inside a field that does not start with one, a NUL byte or invalid UTF-8, and
  // "PATH: cannot be read: REASON" when reading fails.
  bool next_record(std::vector<CsvField>& fields);

  // Where the last record ended: its line end, or the end of the file.
  int end_line() const { return end_line_; }
  int end_column() const { return end_column_; }

  // Throw StudyInputError "PATH:LINE:COLUMN: PROBLEM" or "PATH: PROBLEM".
  [[noreturn]] void fail(int line, int column, const std::string& problem) const {
    file_.fail(line, column, problem);
  }
  [[noreturn]] void fail(const std::string& problem) const { file_.fail(problem); }

 private:
  void skip_blanks();
  bool at_line_end();
  void read_quoted(std::string& text);
  void read_unquoted(std::string& text);

  TextFileCursor file_;
  int end_line_ = 0;
  int end_column_ = 0;
};

}  // namespace zentrel
