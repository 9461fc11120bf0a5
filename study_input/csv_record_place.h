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

// Where the record numbered `index` (0 for the first, the header) starts, in a regular file at
// `path`, counted as CsvReader counts: blank lines are no records, a line end inside quotes is no
// record's end, the place is the record's first character after its leading blanks, lines and
// columns as TextFileCursor numbers them. Null when the file has no such record, or is no regular
// file (a stream is read once: it is left to the reader), or cannot be read: the reader then meets
// what the file holds. Faults (an unclosed quote, invalid UTF-8) are not looked at: a record past
// them is only found while the pass still agrees with the reader.
std::optional<CsvPlace> csv_record_place(const std::string& path, std::size_t index);

}  // namespace zentrel
