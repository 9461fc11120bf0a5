#pragma once

// One writer per output: an exclusive flock on a hidden lock file beside each output,
// ".<name>.lock", holding the process id of its holder. A second command on the same output is
// refused at once, naming that process. The lock files go when their holder lets them go; one
// left by a killed process holds no lock and is taken over.

#include <optional>
#include <string>
#include <vector>

#include "system/file_identity.h"

namespace zentrel {

class OutputLocks {
 public:
  OutputLocks() = default;
  ~OutputLocks() { release(); }
  OutputLocks(const OutputLocks&) = delete;
  OutputLocks& operator=(const OutputLocks&) = delete;
  OutputLocks(OutputLocks&& other) noexcept;
  OutputLocks& operator=(OutputLocks&& other) noexcept;

  // Locks every output and made file among `files` whose folder exists (not the null device,
  // not a descriptor); on the first held by another process, lets go of those it took here and
  // returns "NAME: being written by process PID (LOCK FILE)". A file locked already stays so.
  std::optional<std::string> take(const std::vector<NamedFile>& files);
  // Removes the lock files and lets go of them.
  void release();

 private:
  struct Held {
    std::string path;  // of the lock file
    int fd = -1;
  };
  // The problem, or none with the lock held (or not to be had: a folder that takes no file).
  std::optional<std::string> lock(const NamedFile& file);
  std::vector<Held> held_;
};

// The lock file of an output: ".<name>.lock" in the folder the path leads to.
std::string lock_file_path(const std::string& path);

}  // namespace zentrel
