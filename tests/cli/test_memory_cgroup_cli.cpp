// A study in a memory cgroup of its own (400 MB, made inside this test's own group, cgroup v1 or
// v2): the sizes it keeps of a million runs (about 400 bytes a run) count against the room the
// group leaves, so it ends with status 1 and its row "Out of memory" after the runs that fitted,
// instead of the kernel killing it with only its header written. Skipped, with the reason, where
// no such group can be made (no permission, no memory controller).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/sanitizer.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

constexpr const char* kLimit = "400000000";

// Writes `text` into the existing file `path` (a cgroup's control file: never created here).
bool write_control(const fs::path& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "r+");
  if (file == nullptr) return false;
  const bool written = std::fputs(text.c_str(), file) >= 0;
  return std::fclose(file) == 0 && written;
}

// A memory cgroup made for the test, removed at its end.
class MemoryGroup {
 public:
  // Makes the group inside the test's own memory group, with the limit `kLimit`; else `why` says
  // why not.
  bool make(std::string& why) {
    std::ifstream membership("/proc/self/cgroup");
    std::string line;
    std::optional<fs::path> v1;
    std::optional<fs::path> v2;
    while (std::getline(membership, line)) {
      const auto first = line.find(':');
      const auto second = line.find(':', first + 1);
      if (first == std::string::npos || second == std::string::npos) continue;
      const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
      const std::string path = line.substr(second + 1);
      if (controllers.find(",memory,") != std::string::npos)
        v1 = fs::path("/sys/fs/cgroup/memory") / path.substr(1);
      else if (line.compare(0, first, "0") == 0 && controllers == ",,")
        v2 = fs::path("/sys/fs/cgroup") / path.substr(1);
    }
    const std::string name = "zentrel-test-" + std::to_string(getpid());
    if (v1 && try_make(*v1 / name, "memory.limit_in_bytes")) return true;
    if (v2 && try_make(*v2 / name, "memory.max")) return true;
    why =
        "no memory cgroup can be made here (no cgroup v1 memory controller or v2 memory.max "
        "in the group /proc/self/cgroup names, or no permission to make one)";
    return false;
  }
  ~MemoryGroup() {
    // The group empties once its last process has been reaped; that may take a moment.
    for (int tries = 0; !path_.empty() && tries < 50; ++tries) {
      if (rmdir(path_.c_str()) == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  const fs::path& path() const { return path_; }

 private:
  bool try_make(const fs::path& group, const char* limit_file) {
    std::error_code error;
    // Only inside a real cgroup tree: its folders hold cgroup.procs, made by the kernel.
    if (!fs::exists(group.parent_path() / "cgroup.procs", error)) return false;
    if (!fs::create_directory(group, error)) return false;
    if (!write_control(group / limit_file, kLimit)) {
      rmdir(group.c_str());
      return false;
    }
    path_ = group;
    return true;
  }
  fs::path path_;
};

TEST(MemoryCgroupCli, AStudyOfAMillionRunsEndsOutOfMemoryInsteadOfBeingKilled) {
  if (testing::kAddressSanitizer)
    GTEST_SKIP() << "the address sanitizer's own memory does not fit the group's limit";
  MemoryGroup group;
  std::string why;
  if (!group.make(why)) GTEST_SKIP() << why;
  TempDir dir;
  const std::string procs = (group.path() / "cgroup.procs").string();
  const CommandResult result = run_command(
      "/bin/sh", dir.path(),
      {"-c", "echo $$ > '" + procs + "' && exec timeout -k 5 120 \"$0\" \"$@\"", ZENTREL_STUDY_EXE,
       "--seed", "1", "--n-sim", "1200000", "--csv", "a.csv", "--jobs", "1", "--quiet"});
  ASSERT_EQ(result.exit_status, 1) << "killed or hung (137 or 124) instead: " << result.err;
  EXPECT_EQ(result.err, "");  // the failed set's row tells it

  const std::string table = read_file(dir.file("a.csv"));
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table.back(), '\n');
  std::istringstream lines(table);
  std::string header;
  std::string row;
  std::getline(lines, header);
  ASSERT_TRUE(std::getline(lines, row)) << "only the header was written";
  const auto fields = [](const std::string& line) {
    return std::count(line.begin(), line.end(), ',');
  };
  EXPECT_EQ(fields(row), fields(header));
  EXPECT_NE(row.find(",1200000,Out of memory,"), std::string::npos) << row;
  // The runs that fitted before the room ran out, fewer than asked for.
  const std::string after = row.substr(row.find(",Out of memory,") + 15);
  const long runs = std::stol(after.substr(0, after.find(',')));
  EXPECT_GT(runs, 1000);
  EXPECT_LT(runs, 1'000'000);
  std::string more;
  EXPECT_FALSE(std::getline(lines, more)) << "one set, one row";
}

}  // namespace
}  // namespace zentrel
