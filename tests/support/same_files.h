#pragma once

// Two runs' output files compared byte for byte: those of a study run on one machine and those
// of the same study run as shards and merged, in a folder that holds the shards' files too.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/folder_files.h"

namespace zentrel::testing {

// Expects the files under `expected`, a folder that holds a study's outputs alone, under `actual`
// with the same bytes, and no other file there at `names` (each a file or a folder searched
// through). Returns how many files were compared.
inline std::size_t expect_same_files(const std::filesystem::path& expected,
                                     const std::filesystem::path& actual,
                                     const std::vector<std::string>& names) {
  const std::map<std::string, std::string> expected_files = files_under(expected);
  std::map<std::string, std::string> actual_files = files_under(actual);
  std::erase_if(actual_files, [&names](const auto& file) {
    for (const std::string& name : names)
      if (file.first == name || file.first.rfind(name + "/", 0) == 0) return false;
    return true;  // a file of the shards or their jobs
  });
  std::set<std::string> expected_names, actual_names;
  for (const auto& [file, bytes] : expected_files) expected_names.insert(file);
  for (const auto& [file, bytes] : actual_files) actual_names.insert(file);
  EXPECT_EQ(actual_names, expected_names);
  for (const auto& [file, bytes] : expected_files) {
    SCOPED_TRACE(file);
    EXPECT_FALSE(bytes.empty());
    EXPECT_TRUE(actual_files[file] == bytes)
        << "the merged " << file << " differs from the one-machine study's";
  }
  return expected_files.size();
}

}  // namespace zentrel::testing
