#include "system/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "system/temporary_file.h"

namespace zentrel {

namespace {

[[noreturn]] void fail(const std::string& path, int reason) {
  throw std::runtime_error("cannot write " + path + ": " + std::strerror(reason));
}

// For what is not a regular file: a device or a pipe cannot be replaced, only written. A pipe
// without a reader is refused at once (ENXIO) rather than waited on.
void write_straight(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) fail(path, errno);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const bool written = write_all(fd, bytes);
  const int reason = errno;
  if (::close(fd) != 0 && written) fail(path, errno);
  if (!written) fail(path, reason);
}

// Where the bytes belong: the file a symbolic link names, else `path` itself.
std::string real_target(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

}  // namespace

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void write_whole_file(const std::string& path, std::string_view bytes) {
  const std::string target = real_target(path);
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    return write_straight(target, bytes);

  std::string temporary;
  const int fd = create_temporary_beside(target, temporary);
  if (fd < 0) fail(path, errno);
  // No fsync: the rename is what keeps a torn file from being seen, and a sync per chart would
  // cost more than the chart.
  bool done = write_all(fd, bytes);
  int reason = errno;
  if (::close(fd) != 0 && done) {
    done = false;
    reason = errno;
  }
  if (done && std::rename(temporary.c_str(), target.c_str()) != 0) {
    done = false;
    reason = errno;
  }
  if (done) return;
  ::unlink(temporary.c_str());
  fail(path, reason);
}

}  // namespace zentrel
