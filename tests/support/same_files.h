#pragma once

// Two runs' output files compared byte for byte: those of a study run on one machine and those
// of the same study run as shards and merged.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace zentrel::testing {

// The files at `names` (each a file or a folder, searched through) under `root`, relative to it.
inline std::set<std::string> files_under(const std::filesystem::path& root,
                                         const std::vector<std::string>& names) {
  namespace fs = std::filesystem;
  std::set<std::string> files;
  for (const std::string& name : names) {
    const fs::path path = root / name;
    if (fs::is_regular_file(path)) files.insert(name);
    if (!fs::is_directory(path)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
      if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
  }
  return files;
}

// Expects the same files at `names` under both folders, with the same bytes. Returns how many
// files were compared.
inline std::size_t expect_same_files(const std::filesystem::path& expected,
                                     const std::filesystem::path& actual,
                                     const std::vector<std::string>& names) {
  const std::set<std::string> expected_files = files_under(expected, names);
  EXPECT_EQ(files_under(actual, names), expected_files);
  for (const std::string& file : expected_files) {
    SCOPED_TRACE(file);
    const std::string expected_bytes = read_file((expected / file).string());
    EXPECT_FALSE(expected_bytes.empty());
    EXPECT_TRUE(read_file((actual / file).string()) == expected_bytes)
        << "the merged " << file << " differs from the one-machine study's";
  }
  return expected_files.size();
}

}  // namespace zentrel::testing
