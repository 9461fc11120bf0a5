/*
 * Makes uniquely named files beside a target and clears away those whose process has ended. Both
 * halves depend on one name pattern: the process id put in when a file is made is read back later
 * to learn whether its maker still runs. A change to the pattern must therefore be made in both.
 */
#include "system/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace zentrel {

int create_temporary_beside(const std::string& target, std::string& path) {
  const std::size_t slash = target.rfind('/');
  // The slash stays with the folder, so the parts join as they are: "/tmp/r.csv" gives "/tmp/" and
  // "r.csv", and a bare name gives an empty folder.
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string stem = folder + "." + name + "." + std::to_string(::getpid()) + "-";
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    path = stem + std::to_string(attempt) + ".tmp";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already taken is worth another number; other errors go back at once with errno
    // as open left it.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;  // errno is EEXIST
}

namespace {

// The process id in a temporary file's name after `stem` ("<pid>-<n>.tmp"), or 0.
long temporary_owner(const std::string& file, const std::string& stem) {
  // The size test comes first: it keeps the subtraction of 4, the length of ".tmp", from wrapping
  // and leaves at least one character between stem and ending.
  if (file.size() <= stem.size() + 4 || file.compare(0, stem.size(), stem) != 0 ||
      file.compare(file.size() - 4, 4, ".tmp") != 0)
    return 0;
  const std::string rest = file.substr(stem.size(), file.size() - stem.size() - 4);
  const std::size_t dash = rest.find('-');
  // With the stem ".r.csv.", the name ".r.csv.412-0.tmp" leaves "412-0" and gives 412. A second
  // dash fails the digit test below.
  if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size()) return 0;
  for (std::size_t i = 0; i < rest.size(); ++i)
    if (i != dash && (rest[i] < '0' || rest[i] > '9')) return 0;
  return std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
}

}  // namespace

int remove_stale_temporaries(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string stem =
      "." + (slash == std::string::npos ? target : target.substr(slash + 1)) + ".";
  struct CloseDir {
    void operator()(DIR* dir) const { ::closedir(dir); }
  };
  std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    const long pid = temporary_owner(entry->d_name, stem);
    if (pid <= 0 || pid == ::getpid()) continue;
    // Signal 0 delivers nothing and only tests for the process. EPERM means it exists under
    // another user, so only ESRCH lets the file go.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running
    if (::unlink((folder + entry->d_name).c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace zentrel
