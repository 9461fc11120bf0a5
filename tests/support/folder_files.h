#pragma once

// Every file under a folder, by its path in the folder, for comparing what two commands wrote
// byte for byte.

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/temp_dir.h"

namespace zentrel::testing {

inline std::map<std::string, std::string> files_under(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), folder).string()] =
          read_file(entry.path().string());
  return files;
}

}  // namespace zentrel::testing
