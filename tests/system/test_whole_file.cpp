// Files written whole: the bytes read back exactly, an old longer file is replaced, and a path
// that cannot be written is named with the system's reason.

#include "system/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::read_file;
using testing::TempDir;

struct ContentCase {
  const char* name;
  std::string bytes;
};

class WholeFileContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(WholeFileContent, ReadsBackExactly) {
  TempDir dir;
  const std::string path = dir.file("out.bin");
  write_whole_file(path, GetParam().bytes);
  EXPECT_EQ(read_file(path), GetParam().bytes);
}

// Over an older file of more bytes, nothing of it is left.
TEST_P(WholeFileContent, ReplacesALongerFile) {
  TempDir dir;
  const std::string path = dir.file("out.bin");
  write_whole_file(path, std::string(100'000, 'x'));
  write_whole_file(path, GetParam().bytes);
  EXPECT_EQ(read_file(path), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, WholeFileContent,
    ::testing::Values(ContentCase{"empty", ""}, ContentCase{"text", "<svg>\n</svg>\n"},
                      ContentCase{"line_ends_kept", "a\r\nb\rc\n"},
                      ContentCase{"nul_and_high_bytes", std::string("\x89PNG\0\xff\x01", 7)},
                      ContentCase{"large", std::string(3'000'000, 'z')}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
  const char* name;
  const char* path;  // inside the temporary folder
  const char* reason;
};

class WholeFileFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WholeFileFailure, NamesThePathAndTheReason) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder");
  const std::string path = dir.file(GetParam().path);
  try {
    write_whole_file(path, "bytes");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot write " + path + ": " + std::string(GetParam().reason));
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, WholeFileFailure,
                         ::testing::Values(FailureCase{"missing_folder", "none/out.svg",
                                                       "No such file or directory"},
                                           FailureCase{"a_folder", "folder", "Is a directory"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
