#include "results/results_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "results/io_error.h"

namespace zentrel {
namespace {

int open_retrying(const char* name, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(name, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool blocks_on_open(mode_t mode) {
  return S_ISFIFO(mode) || S_ISSOCK(mode);
}

// Opens without ever waiting: a FIFO with no reader would block a plain open(2) for ever, and one
// with a reader is no file to keep runs in. Both are refused before a byte is written; regular
// files, symlinks to them and devices such as /dev/full open as before. Returns the descriptor,
// in blocking mode again.
int open_results_file(const char* name, int flags, mode_t mode = 0) {
  const int fd = open_retrying(name, flags | O_NONBLOCK, mode);
  if (fd < 0) {
    const int failure = errno;
    struct stat info {};
    // ENXIO: a FIFO without a reader, or a socket.
    if (failure == ENXIO && ::stat(name, &info) == 0 && blocks_on_open(info.st_mode))
      throw not_a_file_error();
    throw_io_error(failure);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || blocks_on_open(info.st_mode)) {
    const int failure = errno;
    ::close(fd);
    if (blocks_on_open(info.st_mode)) throw not_a_file_error();
    throw_io_error(failure);
  }
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    const int failure = errno;
    ::close(fd);
    throw_io_error(failure);
  }
  return fd;
}

// One write(2) of the whole chunk; an interrupted call that wrote nothing is repeated. Returns
// 0 when every byte went over, else the errno, or -1 for a short write.
int write_chunk(int fd, const char* bytes, std::size_t count) {
  ssize_t written;
  do {
    written = ::write(fd, bytes, count);
  } while (written < 0 && errno == EINTR);
  if (written < 0) return errno;
  return static_cast<std::size_t>(written) == count ? 0 : -1;
}

[[noreturn]] void throw_write_failure(int failure) {
  if (failure < 0) throw_short_write();
  throw_io_error(failure);
}

}  // namespace

ResultsFile::~ResultsFile() {
  release();
}

void ResultsFile::truncate(const std::string& name) {
  release();
  name_ = name;
  fd_ = open_results_file(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

void ResultsFile::open_for_appending() {
  if (is_open()) close();
  fd_ = open_results_file(name_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
}

void ResultsFile::write(std::string_view bytes) {
  if (!is_open()) throw_io_error(EBADF);
  while (!bytes.empty()) {
    const std::size_t take = std::min(bytes.size(), kBufferSize - fill_);
    std::memcpy(buffer_.data() + fill_, bytes.data(), take);
    fill_ += take;
    bytes.remove_prefix(take);
    if (fill_ == kBufferSize) flush_buffer();
  }
}

void ResultsFile::flush_buffer() {
  const std::size_t held = fill_;
  fill_ = 0;  // dropped whether or not the write succeeds
  const int failure = write_chunk(fd_, buffer_.data(), held);
  if (failure != 0) throw_write_failure(failure);
}

void ResultsFile::close() {
  if (!is_open()) throw_io_error(EBADF);
  const int fd = fd_;
  const std::size_t held = fill_;
  fd_ = -1;
  fill_ = 0;
  // The handle goes back even when the last chunk cannot be handed over.
  const int write_failure = held > 0 ? write_chunk(fd, buffer_.data(), held) : 0;
  const int close_failure = ::close(fd) == 0 ? 0 : errno;
  if (write_failure != 0) throw_write_failure(write_failure);
  if (close_failure != 0) throw_io_error(close_failure);
}

void ResultsFile::release() noexcept {
  fill_ = 0;
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace zentrel
