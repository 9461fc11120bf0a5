#pragma once

// Which of the files a command names are one and the same file: by device and inode for those
// that exist, by their resolved path (the real folder and the name) for those not yet made. Run
// before anything is opened for writing, so that no output replaces an input or another output.

#include <optional>
#include <string>
#include <vector>

namespace zentrel {

enum class FileRole {
  Input,   // read only
  Output,  // named by the user, written by the command
  Made,    // a name the command makes beside an output (a partial file)
};

struct NamedFile {
  std::string name;  // how messages name it: "--design d.csv", "--plots p (p/risk.svg)"
  std::string path;
  FileRole role = FileRole::Output;
};

// The first two files that are the same, as "LATER: the same file as EARLIER" (the names of the
// list, the later one first), or none. Two inputs may be the same file, and the null device may be
// named any number of times.
std::optional<std::string> same_file_problem(const std::vector<NamedFile>& files);

// The path is the null character device (/dev/null by any name).
bool is_null_device(const std::string& path);

// Where the path leads: its real folder and its name, following symbolic links, also for a file
// or folders not yet made. Never throws (but std::bad_alloc).
std::string resolved_path(const std::string& path);

}  // namespace zentrel
