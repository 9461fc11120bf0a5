// Files written whole: the bytes read back exactly, an old longer file is replaced, a path that
// cannot be written is named with the system's reason, a full disk leaves the old file as it was
// and no temporary file, the new file's permissions follow the umask, and devices, pipes and
// symbolic links are written through.

#include "system/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::FileSizeLimit;
using testing::read_file;
using testing::TempDir;

// The names in `dir`, to see that no temporary file is left.
std::vector<std::string> names_in(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  return names;
}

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
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"out.bin"});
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

// A disk that fills up during the write: the old file keeps its bytes, or no file is made.
struct FullDiskCase {
  const char* name;
  const char* old_bytes;  // nullptr: no old file
  uint64_t limit;
  std::size_t new_size;
};

class WholeFileOnFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(WholeFileOnFullDisk, LeavesTheOldFileAndNoTemporary) {
  const FullDiskCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.file("risk.svg");
  if (c.old_bytes != nullptr) write_whole_file(path, c.old_bytes);
  std::string error;
  {
    FileSizeLimit full(c.limit);
    try {
      write_whole_file(path, std::string(c.new_size, 'n'));
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
  }
  EXPECT_EQ(error, "cannot write " + path + ": File too large");
  if (c.old_bytes != nullptr) {
    EXPECT_EQ(read_file(path), c.old_bytes);
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"risk.svg"});
  } else {
    EXPECT_TRUE(names_in(dir).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeFileOnFullDisk,
                         ::testing::Values(FullDiskCase{"old_file_kept", "<svg>old</svg>\n", 100,
                                                        1000},
                                           FullDiskCase{"limit_at_zero", "<svg>old</svg>\n", 0, 10},
                                           FullDiskCase{"none_made", nullptr, 4096, 100'000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new file and a replaced one alike get 0666 less the umask, not mkstemp's 0600.
struct UmaskCase {
  const char* name;
  mode_t umask;
  mode_t expected;
};

class WholeFilePermissions : public ::testing::TestWithParam<UmaskCase> {};

TEST_P(WholeFilePermissions, FollowTheUmask) {
  TempDir dir;
  const std::string path = dir.file("report.html");
  const mode_t old_mask = ::umask(GetParam().umask);
  write_whole_file(path, "first");
  struct stat created {};
  ::stat(path.c_str(), &created);
  ::chmod(path.c_str(), 0600);
  write_whole_file(path, "second");
  struct stat replaced {};
  ::stat(path.c_str(), &replaced);
  ::umask(old_mask);
  EXPECT_EQ(created.st_mode & 0777, GetParam().expected);
  EXPECT_EQ(replaced.st_mode & 0777, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Masks, WholeFilePermissions,
                         ::testing::Values(UmaskCase{"usual", 022, 0644},
                                           UmaskCase{"group_only", 027, 0640},
                                           UmaskCase{"none", 0, 0666},
                                           UmaskCase{"private", 077, 0600}),
                         [](const auto& info) { return std::string(info.param.name); });

// What is not a regular file is written, never replaced.
TEST(WholeFileTargets, DevNullIsWritten) {
  EXPECT_NO_THROW(write_whole_file("/dev/null", std::string(100'000, 'x')));
  struct stat null {};
  ASSERT_EQ(::stat("/dev/null", &null), 0);
  EXPECT_TRUE(S_ISCHR(null.st_mode));
}

TEST(WholeFileTargets, DevFullNamesNoSpace) {
  try {
    write_whole_file("/dev/full", "bytes");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "cannot write /dev/full: No space left on device");
  }
}

TEST(WholeFileTargets, APipeGetsTheBytes) {
  TempDir dir;
  const std::string path = dir.file("pipe");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Held open for reading here, so that opening it to write does not wait for a reader.
  const int reader = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  write_whole_file(path, "through the pipe");
  char buffer[64] = {};
  const ssize_t got = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "through the pipe");
  struct stat fifo {};
  ::lstat(path.c_str(), &fifo);
  EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
}

TEST(WholeFileTargets, ASymbolicLinkStaysALink) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "real");
  const std::string real = dir.file("real/risk.svg");
  const std::string link = dir.file("risk.svg");
  write_whole_file(real, "old");
  std::filesystem::create_symlink(real, link);
  write_whole_file(link, "new");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(read_file(real), "new");
}

}  // namespace
}  // namespace zentrel
