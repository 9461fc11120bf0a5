#pragma once

// Reads CSV as RFC 4180 writes it (fields separated by commas, optionally in double quotes with ""
// for a quote inside, CRLF or LF line ends), with a few mercies for files written by hand: an
// optional UTF-8 byte-order mark, blank lines ignored, a last line with or without its end, and
// blanks around fields (and around quotes) dropped.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "study_input/text_file_cursor.h"

namespace zentrel {

struct CsvField {
  std::string text;  // without its quotes and surrounding blanks
  int line = 0;      // where it starts: the first character after leading blanks
  int column = 0;
};

// The longest field a reader takes, in bytes: far beyond any number text, yet small enough that
// a line with no end in sight is refused early.
inline constexpr std::size_t kMaxFieldBytes = 4096;

class CsvReader {
 public:
  // Throws StudyInputError "PATH: cannot be opened: REASON".
  explicit CsvReader(const std::string& path) : file_(path) {}
  // Reads `file`, which it closes, named as `path` (TextFileCursor).
  CsvReader(std::FILE* file, const std::string& path) : file_(file, path) {}

  // Reads the next record into `fields`; false at the end of the file. Throws StudyInputError
  // "PATH:LINE:COLUMN: PROBLEM" for a quote that is never closed, text after a closing quote, a
  // quote inside a field that does not start with one, a NUL byte or invalid UTF-8, a field
  // longer than kMaxFieldBytes, and a field past `max_fields` ("too many fields: more than
  // MAX_FIELDS" and `why_max`), each as soon as it is met; and "PATH: cannot be read: REASON"
  // when reading fails. So a record takes bounded memory, whatever its line holds.
  bool next_record(std::vector<CsvField>& fields, std::size_t max_fields, std::string_view why_max);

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
  // Appends `byte` to the text of the field that starts at LINE:COLUMN, unless it is full.
  void take(std::string& text, int byte, int line, int column) const;

  TextFileCursor file_;
  int end_line_ = 0;
  int end_column_ = 0;
};

}  // namespace zentrel
