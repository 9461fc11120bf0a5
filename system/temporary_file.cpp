/*
 * Builds a hidden name from the target's own name and the process id, and counts up its number
 * until open makes a file that was not there.
 */
#include "system/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace zentrel {

int create_temporary_beside(const std::string& target, std::string& path) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string stem = folder + "." + name + "." + std::to_string(::getpid()) + "-";
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    path = stem + std::to_string(attempt) + ".tmp";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // A taken name moves on to the next number; another error, such as a missing folder, would
    // meet each of them, so it returns -1 at once.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;  // errno is EEXIST
}

}  // namespace zentrel
