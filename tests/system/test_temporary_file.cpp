// Temporary files beside a target: a new hidden name in the target's folder, never a file that is
// already there (the user's own, or one of the same name left by an earlier process), with the
// permissions a new file gets under the umask.

#include "system/temporary_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::read_file;
using testing::TempDir;

TEST(TemporaryBeside, TakesANewHiddenNameInTheTargetsFolder) {
  TempDir dir;
  std::string path;
  const int fd = create_temporary_beside(dir.file("t.json"), path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(path, dir.file(".t.json." + std::to_string(::getpid()) + "-0.tmp"));
  EXPECT_TRUE(std::ifstream(path).good());
}

TEST(TemporaryBeside, PassesOverFilesThatAreAlreadyThere) {
  TempDir dir;
  const std::string stem = dir.file(".t.json." + std::to_string(::getpid()) + "-");
  for (int n : {0, 1}) std::ofstream(stem + std::to_string(n) + ".tmp") << "mine " << n << "\n";
  std::string path;
  const int fd = create_temporary_beside(dir.file("t.json"), path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(path, stem + "2.tmp");
  EXPECT_EQ(read_file(stem + "0.tmp"), "mine 0\n");
  EXPECT_EQ(read_file(stem + "1.tmp"), "mine 1\n");
}

TEST(TemporaryBeside, GetsThePermissionsOfANewFile) {
  TempDir dir;
  const mode_t before = ::umask(027);
  std::string path;
  const int fd = create_temporary_beside(dir.file("risk.svg"), path);
  ::umask(before);
  ASSERT_GE(fd, 0);
  ::close(fd);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(TemporaryBeside, ReportsAFolderThatCannotTakeIt) {
  TempDir dir;
  std::string path;
  errno = 0;
  EXPECT_EQ(create_temporary_beside(dir.file("missing/t.json"), path), -1);
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace zentrel
