#include "plots/chart_pictures.h"
#include "system/whole_file.h"

namespace zentrel {

void write_chart_files(const ChartPicture& picture, const std::string& folder,
                       const std::string& name) {
  const std::string base = folder.empty() ? name : folder + "/" + name;
  write_whole_file(base + ".svg", picture.svg);
  write_whole_file(base + ".png", picture.png);
}

}  // namespace zentrel
