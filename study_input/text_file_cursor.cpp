/*
 * Hands out a file's bytes one at a time from a 64 KiB buffer. The constructor fills it once to
 * look for a byte-order mark; after that peek() refills it when it has run dry, and get() builds
 * on peek(), checking each byte as UTF-8 before it moves the position on. Problems leave as
 * StudyInputError through the two fail() overloads.
 */
#include "study_input/text_file_cursor.h"

#include <cerrno>
#include <system_error>

#include "base/study_input_error.h"
#include "text/input_excerpt.h"

namespace zentrel {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

std::string system_reason(int error) {
  return std::generic_category().message(error);
}

}  // namespace

// Binary mode leaves line ends as they stand in the file, since get() counts CR and LF itself.
TextFileCursor::TextFileCursor(const std::string& path)
    : TextFileCursor(path == "-" ? stdin : std::fopen(path.c_str(), "rb"), path) {}

TextFileCursor::TextFileCursor(std::FILE* file, const std::string& path)
    : path_(path == "-" ? "standard input" : delimited_excerpt(path)), buffer_(kBufferSize) {
  file_.reset(file);
  if (file_ == nullptr) fail("cannot be opened: " + system_reason(errno));
  fill();
  if (size_ >= 3 && buffer_[0] == 0xEF && buffer_[1] == 0xBB && buffer_[2] == 0xBF) next_ = 3;
}

// Makes sure that at least three bytes are buffered, unless the file ends before: a byte-order
// mark is the longest look ahead.
bool TextFileCursor::fill() {
  // A file of 2 bytes takes two rounds: the first read brings 2, the second brings 0 and so sets
  // at_end_.
  while (!at_end_ && size_ - next_ < 3) {
    const std::size_t kept = size_ - next_;
    for (std::size_t i = 0; i < kept; ++i) buffer_[i] = buffer_[next_ + i];
    next_ = 0;
    size_ = kept;
    // Cleared so that a leftover errno is not reported as the reason of this read; if the read
    // sets none, EIO stands in.
    errno = 0;
    const std::size_t read =
        std::fread(buffer_.data() + size_, 1, buffer_.size() - size_, file_.get());
    size_ += read;
    if (read == 0) {
      if (std::ferror(file_.get()))
        fail("cannot be read: " + system_reason(errno != 0 ? errno : EIO));
      at_end_ = true;
    }
  }
  return next_ < size_;
}

int TextFileCursor::peek() {
  if (next_ == size_ && !fill()) {
    // The file ended in the middle of a character, so the error points at where that character
    // began.
    if (utf8_.inside_sequence()) fail(sequence_line_, sequence_column_, "invalid UTF-8");
    return kEnd;
  }
  return buffer_[next_];
}

int TextFileCursor::get() {
  const int byte = peek();
  if (byte == kEnd) return kEnd;
  check_utf8(static_cast<unsigned char>(byte));
  ++next_;
  if (byte == '\n') {
    if (!after_cr_) ++line_;
    column_ = 1;
  } else if (byte == '\r') {
    ++line_;
    column_ = 1;
  } else if ((byte & 0xC0) != 0x80) {
    // Continuation bytes (10xxxxxx) do not count: a character of two bytes moves the column once,
    // at its first byte.
    ++column_;
  }
  after_cr_ = byte == '\r';
  return byte;
}

void TextFileCursor::check_utf8(unsigned char byte) {
  if (!utf8_.inside_sequence()) {
    if (byte == 0) fail(line_, column_, "a NUL byte");
    // Kept because column_ has moved past the character by the time a later byte of it proves
    // wrong.
    sequence_line_ = line_;
    sequence_column_ = column_;
  }
  if (utf8_.take(byte) == Utf8Checker::Step::kInvalid)
    fail(sequence_line_, sequence_column_, "invalid UTF-8");
}

void TextFileCursor::fail(int line, int column, const std::string& problem) const {
  throw StudyInputError(path_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                        problem);
}

void TextFileCursor::fail(const std::string& problem) const {
  throw StudyInputError(path_ + ": " + problem);
}

}  // namespace zentrel
