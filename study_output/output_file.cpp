#include "study_output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "system/temporary_file.h"
#include "system/whole_file.h"

namespace zentrel {

namespace {

// The reason comes from errno, which must still hold the failed call's error on entry.
[[noreturn]] void fail(const std::string& what, const std::string& path) {
  throw std::runtime_error("cannot " + what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

OutputFile::~OutputFile() {
  // A destructor must not throw, so an error here goes unseen; call close to learn of it.
  if (owned_ && fd_ >= 0) ::close(fd_);
}

void OutputFile::use_standard_output() {
  // Also sets owned_ to false, which keeps standard output from being closed later.
  close();
  fd_ = STDOUT_FILENO;
  path_ = "standard output";
  can_cut_back_ = false;  // not ours, even when the shell sent it to a file
}

void OutputFile::note_whole_size() {
  struct stat status {};
  can_cut_back_ = ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
  whole_size_ = can_cut_back_ ? static_cast<uint64_t>(status.st_size) : 0;
}

void OutputFile::create(const std::string& path) {
  close();
  // Never waits on a FIFO put in the file's place since its check: no reader, no open (ENXIO).
  fd_ =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) fail("create", path);
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  owned_ = true;
  path_ = path;
  note_whole_size();
}

void OutputFile::create_beside(const std::string& path) {
  close();
  fd_ = create_temporary_beside(path, path_);
  if (fd_ < 0) fail("create a file beside", path);
  owned_ = true;
  note_whole_size();
}

void OutputFile::reopen_at(const std::string& path, uint64_t bytes) {
  close();
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) fail("open", path);
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  owned_ = true;
  path_ = path;
  if (::ftruncate(fd_, static_cast<off_t>(bytes)) != 0) fail("shorten", path);
  note_whole_size();
}

void OutputFile::write(const std::string& text) {
  if (!write_all(fd_, text)) {
    // A part of the text may have reached the file: a torn row would read as a row.
    const int reason = errno;
    if (can_cut_back_ && ::ftruncate(fd_, static_cast<off_t>(whole_size_)) != 0) {
      // The cut failed too; the write's reason is still the one to report.
    }
    errno = reason;
    fail("write to", path_);
  }
  whole_size_ += text.size();
}

void OutputFile::close() {
  if (owned_ && fd_ >= 0 && ::close(fd_) != 0) {
    // Cleared before the throw, so the destructor does not close the same number again.
    fd_ = -1;
    fail("close", path_);
  }
  fd_ = -1;
  owned_ = false;
}

void OutputFile::abandon() {
  if (owned_ && fd_ >= 0) ::close(fd_);
  fd_ = -1;
  owned_ = false;
}

// For "a\nb\nc" and five lines wanted, counts 2 complete lines and sets end_offset to 4, just past
// the second newline; the unfinished "c" is not counted.
LineScan scan_lines(const std::string& path, uint64_t lines) {
  LineScan scan;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail("read", path);
  char buffer[1 << 16];
  uint64_t offset = 0;
  while (scan.complete_lines < lines) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      fail("read", path);
    }
    if (got == 0) break;
    for (ssize_t i = 0; i < got && scan.complete_lines < lines; ++i) {
      if (buffer[i] != '\n') continue;
      ++scan.complete_lines;
      scan.end_offset = offset + static_cast<uint64_t>(i) + 1;
    }
    offset += static_cast<uint64_t>(got);
  }
  ::close(fd);
  return scan;
}

void rename_file(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) fail("rename " + from + " to", to);
}

}  // namespace zentrel
