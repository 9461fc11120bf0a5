#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "plots/chart_pictures.h"

namespace zentrel {

namespace {

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) out.close();
  if (!out) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

}  // namespace

void write_chart_files(const ChartPicture& picture, const std::string& folder,
                       const std::string& name) {
  const std::string base = folder.empty() ? name : folder + "/" + name;
  write_bytes(base + ".svg", picture.svg);
  write_bytes(base + ".png", picture.png);
}

}  // namespace zentrel
