/*
 * Checks where a command's pictures will go and lists the chart files it will write, so that a bad
 * path is reported before the work starts.
 */
#include "plots/picture_paths.h"

#include <filesystem>

#include "plots/chart_pictures.h"

namespace zentrel {

std::optional<std::string> picture_paths_problem(const std::optional<std::string>& plots,
                                                 const std::optional<std::string>& report) {
  namespace fs = std::filesystem;
  std::error_code error;
  // An existing folder is accepted first because create_directories returns false when it makes
  // nothing. The system's reason is added only when there is one.
  if (plots && !fs::is_directory(*plots) && !fs::create_directories(*plots, error))
    return "--plots " + *plots + ": the folder cannot be made" +
           (error ? ": " + error.message() : "");
  if (report) {
    // A bare file name such as "mvp.html" has an empty parent path and means the current folder,
    // so it passes. Unlike the --plots folder, this one is not made.
    const fs::path folder = fs::path(*report).parent_path();
    if (!folder.empty() && !fs::is_directory(folder))
      return "--report " + *report + ": the folder " + folder.string() + " does not exist";
  }
  return std::nullopt;
}

void add_chart_files(std::vector<NamedFile>& files, const std::optional<std::string>& plots,
                     const std::vector<std::string>& names) {
  if (!plots) return;
  for (const std::string& name : names)
    for (const std::string& path : chart_file_paths(*plots, name))
      files.push_back({"--plots " + *plots + " (" + path + ")", path, FileRole::Output, -1, true});
}

}  // namespace zentrel
