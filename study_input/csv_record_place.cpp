#include "study_input/csv_record_place.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace zentrel {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The states of the pass, one byte at a time.
enum class State {
  kLineStart,   // blanks so far on a line that may be blank
  kFieldStart,  // blanks after a comma
  kUnquoted,    // inside a field without quotes, or after a quoted one
  kQuoted,      // inside quotes
  kQuoteSeen,   // a quote inside quotes: the end, or the first of ""
};

bool is_blank(int byte) {
  return byte == ' ' || byte == '\t';
}

}  // namespace

std::optional<CsvPlace> csv_record_place(const std::string& path, std::size_t index) {
  if (path == "-") return std::nullopt;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (file == nullptr) return std::nullopt;
  struct stat status {};
  if (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

  std::vector<unsigned char> buffer(256 * 1024);
  std::size_t records = 0;
  State state = State::kLineStart;
  int line = 1;
  int column = 1;
  bool after_cr = false;
  bool first_block = true;
  for (;;) {
    const std::size_t size = std::fread(buffer.data(), 1, buffer.size(), file.get());
    if (size == 0) return std::nullopt;
    std::size_t i = 0;
    if (first_block && size >= 3 && buffer[0] == 0xEF && buffer[1] == 0xBB && buffer[2] == 0xBF)
      i = 3;  // the byte-order mark, which has no column (short files only see it whole)
    first_block = false;
    for (; i < size; ++i) {
      const int byte = buffer[i];
      const bool line_end = byte == '\n' || byte == '\r';
      if (state == State::kQuoteSeen)
        state = byte == '"' ? State::kQuoted : State::kUnquoted;
      else if (state == State::kQuoted && byte == '"')
        state = State::kQuoteSeen;
      else if (state == State::kLineStart && !is_blank(byte) && !line_end) {
        if (records == index) return CsvPlace{line, column};
        ++records;
        state = byte == '"' ? State::kQuoted : State::kUnquoted;
      } else if (state == State::kFieldStart && !is_blank(byte)) {
        state = byte == '"' ? State::kQuoted : State::kUnquoted;
      }
      if (state == State::kUnquoted && byte == ',') state = State::kFieldStart;
      if (line_end && state != State::kQuoted) state = State::kLineStart;

      if (byte == '\n') {
        if (!after_cr) ++line;
        column = 1;
      } else if (byte == '\r') {
        ++line;
        column = 1;
      } else if ((byte & 0xC0) != 0x80) {
        ++column;
      }
      after_cr = byte == '\r';
    }
  }
}

}  // namespace zentrel
