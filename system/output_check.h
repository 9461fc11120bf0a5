#pragma once

// Every file a command names, checked before any is written, by stat alone (never an open, which
// would block on a FIFO): no two are one file, none runs through another as if it were a folder,
// and each output can be made or replaced where it is.

#include <optional>
#include <string>
#include <vector>

#include "system/file_identity.h"

namespace zentrel {

// What keeps one output from being written: its folder is missing or cannot be written, or what
// is there already is a folder, a FIFO, a socket, a device (but the null device) or a file that
// cannot be written. None for an input or a descriptor, nor for a path that is standard output
// (/dev/stdout: where the shell sent it). A file whose folders the command makes needs only its
// nearest folder that exists to be writable. The message starts with the file's name.
std::optional<std::string> output_path_problem(const NamedFile& file);

// The first problem among the files: the same file twice (same_file_problem), a folder needed
// (folder_needed_problem), then each output's own (output_path_problem). None when all is well.
std::optional<std::string> named_files_problem(const std::vector<NamedFile>& files);

}  // namespace zentrel
