/*
 * The constructor makes the directory and the destructor removes it with all it holds, so paths
 * from file() are good only while the object lives.
 */
#pragma once

// A fresh temporary directory per test, removed afterwards, so tests that write the results
// file can run side by side.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zentrel::testing {

class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the unique name over the six X's in place, hence a modifiable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "zentrel-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    // A test may have taken away the owner's rights, which would stop the removal.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A file that cannot be opened reads as empty, just like an empty one.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zentrel::testing
