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
  // An open descriptor that is the file (standard input or output), or -1: found by its path.
  int fd = -1;
  // Its folders may be made by the command (the charts' folder), so need not exist yet.
  bool folders_made = false;
};

// Standard input (read) and standard output (written) as named files, each where the shell sent
// it: a regular file there must be no file the command writes, nor standard output one it reads.
// Those that are not regular files (a terminal, a pipe) are left out.
std::vector<NamedFile> standard_stream_files();

// The named file as standard input, for an input named "-".
NamedFile standard_input_file(std::string name);

// The first two files that are the same, as "LATER: the same file as EARLIER" (the names of the
// list, the later one first), or none. Two inputs may be the same file, standard output may be
// named as an output, and the null device may be named any number of times.
std::optional<std::string> same_file_problem(const std::vector<NamedFile>& files);

// The first output whose path runs through another named file, which it would need as a folder
// ("--plots p (p/risk.svg): needs p as a folder, which --csv p names as a file"), or none.
std::optional<std::string> folder_needed_problem(const std::vector<NamedFile>& files);

// The path is the null character device (/dev/null by any name).
bool is_null_device(const std::string& path);

// Where the path leads: its real folder and its name, following symbolic links, also for a file
// or folders not yet made. Never throws (but std::bad_alloc).
std::string resolved_path(const std::string& path);

}  // namespace zentrel
