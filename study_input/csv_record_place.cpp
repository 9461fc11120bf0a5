#include "study_input/csv_record_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace zentrel {

namespace {

// Closes a descriptor the finder opened, not standard input.
struct Descriptor {
  int fd = -1;
  bool owned = false;
  Descriptor() = default;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (owned) close(fd);
  }
};

bool is_regular(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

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

// Follows the records and the places of the bytes as they come.
class RecordCount {
 public:
  explicit RecordCount(std::size_t index) : index_(index) {}

  // True when `byte` starts the record sought, which is then at place().
  bool take(int byte) {
    const bool line_end = byte == '\n' || byte == '\r';
    if (state_ == State::kQuoteSeen) {
      state_ = byte == '"' ? State::kQuoted : State::kUnquoted;
    } else if (state_ == State::kQuoted) {
      if (byte == '"') state_ = State::kQuoteSeen;
    } else if (state_ == State::kLineStart && !is_blank(byte) && !line_end) {
      if (records_++ == index_) return true;
      state_ = byte == '"' ? State::kQuoted : State::kUnquoted;
    } else if (state_ == State::kFieldStart && !is_blank(byte)) {
      state_ = byte == '"' ? State::kQuoted : State::kUnquoted;
    }
    if (state_ == State::kUnquoted && byte == ',') state_ = State::kFieldStart;
    if (line_end && state_ != State::kQuoted) state_ = State::kLineStart;
    advance(byte);
    return false;
  }

  CsvPlace place() const { return place_; }

 private:
  void advance(int byte) {
    if (byte == '\n') {
      if (!after_cr_) ++place_.line;
      place_.column = 1;
    } else if (byte == '\r') {
      ++place_.line;
      place_.column = 1;
    } else if ((byte & 0xC0) != 0x80) {
      ++place_.column;
    }
    after_cr_ = byte == '\r';
  }

  std::size_t index_;
  std::size_t records_ = 0;
  State state_ = State::kLineStart;
  CsvPlace place_{1, 1};
  bool after_cr_ = false;
};

}  // namespace

CsvRecordFinder::CsvRecordFinder(const std::string& path) : path_(path) {
  if (path == "-" && is_regular(STDIN_FILENO)) stdin_start_ = lseek(STDIN_FILENO, 0, SEEK_CUR);
}

std::optional<CsvPlace> CsvRecordFinder::find(std::size_t index) const {
  Descriptor file;
  off_t offset = 0;
  if (fd_ >= 0) {
    if (!is_regular(fd_)) return std::nullopt;
    file.fd = fd_;
  } else if (path_ == "-") {
    if (stdin_start_ < 0) return std::nullopt;
    file.fd = STDIN_FILENO;
    offset = static_cast<off_t>(stdin_start_);
  } else {
    // Looked at before it is opened: opening a FIFO would wait for its writer.
    struct stat status {};
    if (stat(path_.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    file.fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    file.owned = file.fd >= 0;
    if (file.fd < 0 || !is_regular(file.fd)) return std::nullopt;
  }
  std::vector<unsigned char> buffer(256 * 1024);
  RecordCount count(index);
  for (bool first = true;; first = false) {
    const ssize_t size = pread(file.fd, buffer.data(), buffer.size(), offset);
    if (size <= 0) return std::nullopt;
    offset += size;
    std::size_t i = 0;
    // A byte-order mark has no column; a file too short to hold it whole holds no second record.
    if (first && size >= 3 && buffer[0] == 0xEF && buffer[1] == 0xBB && buffer[2] == 0xBF) i = 3;
    for (; i < static_cast<std::size_t>(size); ++i)
      if (count.take(buffer[i])) return count.place();
  }
}

}  // namespace zentrel
