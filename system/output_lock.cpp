#include "system/output_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

namespace zentrel {

namespace {

namespace fs = std::filesystem;

// The process id written in a lock file, as text, or empty when there is none: its first line.
// A holder that has just taken the lock may not have written it yet, so it is waited for briefly.
std::string holder(int fd) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    const std::string line = got > 0 ? std::string(text, static_cast<std::size_t>(got)) : "";
    const std::size_t end = line.find('\n');
    if (end != std::string::npos && end > 0) return line.substr(0, end);
    ::usleep(2000);
  }
  return "";
}

bool same_inode(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

std::string lock_file_path(const std::string& path) {
  const fs::path where(resolved_path(path));
  return (where.parent_path() / ("." + where.filename().string() + ".lock")).string();
}

OutputLocks::OutputLocks(OutputLocks&& other) noexcept : held_(std::move(other.held_)) {
  other.held_.clear();
}

OutputLocks& OutputLocks::operator=(OutputLocks&& other) noexcept {
  if (this != &other) {
    release();
    held_ = std::move(other.held_);
    other.held_.clear();
  }
  return *this;
}

std::optional<std::string> OutputLocks::lock(const NamedFile& file) {
  const std::string path = lock_file_path(file.path);
  for (const Held& held : held_)
    if (held.path == path) return std::nullopt;
  // A lock file removed by its holder between our open and our lock is not the lock: again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return std::nullopt;  // a folder that takes no lock file takes no output either
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const std::string pid = holder(fd);
      ::close(fd);
      return file.name + ": being written by " +
             (pid.empty() ? std::string("another process") : "process " + pid) + " (its lock " +
             path + ")";
    }
    if (!same_inode(fd, path)) {
      ::close(fd);
      continue;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Written over what a killed holder left, then cut to it: never an empty file in between.
    if (::pwrite(fd, pid.data(), pid.size(), 0) < 0 ||
        ::ftruncate(fd, static_cast<off_t>(pid.size())) != 0) {
      // The lock holds without the number; a refused command then says "another process".
    }
    held_.push_back({path, fd});
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> OutputLocks::take(const std::vector<NamedFile>& files) {
  const std::size_t before = held_.size();
  for (const NamedFile& file : files) {
    if (file.role == FileRole::Input || file.fd >= 0 || file.path.empty() ||
        is_null_device(file.path))
      continue;
    if (auto problem = lock(file)) {
      while (held_.size() > before) {
        ::unlink(held_.back().path.c_str());
        ::close(held_.back().fd);
        held_.pop_back();
      }
      return problem;
    }
  }
  return std::nullopt;
}

void OutputLocks::release() {
  // Removed while still locked, so that no other process takes a lock on a file about to go.
  for (const Held& held : held_) {
    ::unlink(held.path.c_str());
    ::close(held.fd);
  }
  held_.clear();
}

}  // namespace zentrel
