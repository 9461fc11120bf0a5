#pragma once

// The paths a command's pictures go to (--plots DIR, --report FILE), checked before any work:
// the folders are there, and no chart is another output's file. Qt-free, for the command line.

#include <optional>
#include <string>
#include <vector>

#include "system/file_identity.h"

namespace zentrel {

// The folder of --plots (made if missing) and the folder of --report exist; else a message
// without a full stop, naming the option.
std::optional<std::string> picture_paths_problem(const std::optional<std::string>& plots,
                                                 const std::optional<std::string>& report);

// Adds the chart files of `names` in the --plots folder (see chart_file_paths) to the files a
// command names, for same_file_problem.
void add_chart_files(std::vector<NamedFile>& files, const std::optional<std::string>& plots,
                     const std::vector<std::string>& names);

}  // namespace zentrel
