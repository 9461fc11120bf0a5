#include "study_input/text_file_cursor.h"

#include <cerrno>
#include <system_error>

#include "base/study_input_error.h"

namespace zentrel {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

std::string system_reason(int error) {
  return std::generic_category().message(error);
}

}  // namespace

TextFileCursor::TextFileCursor(const std::string& path) : path_(path), buffer_(kBufferSize) {
  file_.reset(std::fopen(path.c_str(), "rb"));
  if (file_ == nullptr) fail("cannot be opened: " + system_reason(errno));
  fill();
  if (size_ >= 3 && buffer_[0] == 0xEF && buffer_[1] == 0xBB && buffer_[2] == 0xBF) next_ = 3;
}

// Makes sure that at least three bytes are buffered, unless the file ends before: a byte-order
// mark is the longest look ahead.
bool TextFileCursor::fill() {
  while (!at_end_ && size_ - next_ < 3) {
    const std::size_t kept = size_ - next_;
    for (std::size_t i = 0; i < kept; ++i) buffer_[i] = buffer_[next_ + i];
    next_ = 0;
    size_ = kept;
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
    if (continuations_ > 0) fail(sequence_line_, sequence_column_, "invalid UTF-8");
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
    ++column_;
  }
  after_cr_ = byte == '\r';
  return byte;
}

void TextFileCursor::check_utf8(unsigned char byte) {
  if (continuations_ > 0) {
    if (byte < lowest_ || byte > highest_) fail(sequence_line_, sequence_column_, "invalid UTF-8");
    --continuations_;
    lowest_ = 0x80;
    highest_ = 0xBF;
    return;
  }
  if (byte == 0) fail(line_, column_, "a NUL byte");
  if (byte < 0x80) return;
  sequence_line_ = line_;
  sequence_column_ = column_;
  // The lead bytes of well-formed UTF-8, without overlong forms, surrogates or code points
  // beyond U+10FFFF.
  if (byte >= 0xC2 && byte <= 0xDF) {
    continuations_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    continuations_ = 2;
    if (byte == 0xE0) lowest_ = 0xA0;
    if (byte == 0xED) highest_ = 0x9F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    continuations_ = 3;
    if (byte == 0xF0) lowest_ = 0x90;
    if (byte == 0xF4) highest_ = 0x8F;
  } else {
    fail(line_, column_, "invalid UTF-8");
  }
}

void TextFileCursor::fail(int line, int column, const std::string& problem) const {
  throw StudyInputError(path_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                        problem);
}

void TextFileCursor::fail(const std::string& problem) const {
  throw StudyInputError(path_ + ": " + problem);
}

}  // namespace zentrel
