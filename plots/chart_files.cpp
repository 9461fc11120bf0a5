/*
 * Names and writes a chart's two files, with the names made in one place so that listed and
 * written paths agree.
 */
#include "plots/chart_pictures.h"
#include "system/whole_file.h"

namespace zentrel {

std::vector<std::string> chart_file_paths(const std::string& folder, const std::string& name) {
  // An empty folder gives "risk.svg", not "/risk.svg" at the root.
  const std::string base = folder.empty() ? name : folder + "/" + name;
  return {base + ".svg", base + ".png"};
}

void write_chart_files(const ChartPicture& picture, const std::string& folder,
                       const std::string& name) {
  const std::vector<std::string> paths = chart_file_paths(folder, name);
  write_whole_file(paths[0], picture.svg);
  write_whole_file(paths[1], picture.png);
}

}  // namespace zentrel
