// The memory the process may still take, read from fixture trees laid out as /proc and
// /sys/fs/cgroup are: cgroup v2, v1, nested limits, no limit, and files that cannot be read.

#include "system/memory_limits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
// The tests lay out small text files in a temporary folder and compare the byte counts that the
// memory functions derive from them with sums worked out by hand. The fixture points both roots
// into that folder, so what its helpers write takes the place of the system's own files. A file
// that a test does not write is missing for the code under test, which is how the unreadable cases
// arise. Some tests write the same path again between two expectations to change one condition at
// a time.
constexpr int64_t kMiB = int64_t{1} << 20;

class MemoryLimits : public ::testing::Test {
 protected:
  // Sets the two paths without creating them, so each test starts with nothing readable under
  // either root.
  void SetUp() override {
    roots_.proc = (temp_.path() / "proc").string();
    roots_.cgroup = (temp_.path() / "cgroup").string();
  }

  // Makes the missing parent folders first, since an ofstream cannot create them. Opening
  // truncates, so a second write replaces the old text, and the unnamed stream closes at the end
  // of its statement, before the next call reads the file.
  void write(const std::string& path, const std::string& text) {
    const fs::path full = temp_.path() / path;
    fs::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
  }

  // Takes KiB, the unit of the kB lines in meminfo, so 256 * 1024 here means 256 MiB.
  void write_meminfo(int64_t available_kib) {
    write("proc/meminfo",
          "MemTotal:       16000000 kB\nMemFree:         1000000 kB\n"
          "MemAvailable:   " +
              std::to_string(available_kib) + " kB\n");
  }

  testing::TempDir temp_;
  MemoryRoots roots_;
};

TEST_F(MemoryLimits, MemAvailableIsReadInBytes) {
  EXPECT_EQ(meminfo_available("MemTotal: 10 kB\nMemAvailable:    2048 kB\nCached: 5 kB\n"),
            2048 * 1024);
  // MemFree does not stand in for a missing MemAvailable; the answer is none rather than 5 kB.
  EXPECT_EQ(meminfo_available("MemTotal: 10 kB\nMemFree: 5 kB\n"), std::nullopt);
  EXPECT_EQ(meminfo_available(""), std::nullopt);
}

TEST_F(MemoryLimits, CgroupV2LimitMinusUsageLessDroppableCache) {
  write("proc/self/cgroup", "0::/job/task\n");
  write("cgroup/job/task/memory.max", "536870912\n");      // 512 MiB
  write("cgroup/job/task/memory.current", "209715200\n");  // 200 MiB
  write("cgroup/job/task/memory.stat", "anon 100\nfile 20971520\ninactive_file 10485760\n");
  // Only inactive_file is taken off the usage: 200 - 10 = 190 MiB in use leaves 322 MiB. Taking
  // off the whole 20 MiB of file cache would give 332 MiB.
  EXPECT_EQ(cgroup_memory_room(roots_), 512 * kMiB - (200 * kMiB - 10 * kMiB));
}

TEST_F(MemoryLimits, CgroupV2MaxIsNoLimitButAnAncestorsLimitCounts) {
  write("proc/self/cgroup", "0::/job/task\n");
  write("cgroup/job/task/memory.max", "max\n");
  write("cgroup/job/task/memory.current", "104857600\n");
  write("cgroup/job/memory.max", "314572800\n");      // 300 MiB for the whole job
  write("cgroup/job/memory.current", "262144000\n");  // 250 MiB used by all its tasks
  // The 100 MiB of the task itself plays no part because its own limit is max; the parent gives
  // 300 - 250 = 50 MiB.
  EXPECT_EQ(cgroup_memory_room(roots_), 50 * kMiB);
}

TEST_F(MemoryLimits, CgroupV2NamespaceRootHoldsTheContainersLimit) {
  // Inside a container with its own cgroup namespace the group is "/".
  write("proc/self/cgroup", "0::/\n");
  write("cgroup/memory.max", "268435456\n");
  write("cgroup/memory.current", "67108864\n");
  EXPECT_EQ(cgroup_memory_room(roots_), 192 * kMiB);
}

TEST_F(MemoryLimits, CgroupV1MemoryControllerLimitMinusUsage) {
  // The memory controller shares its line with cpuacct, so it has to be found inside a
  // comma-separated list. The 0::/ line names the v2 group as well, but no v2 files exist here.
  write("proc/self/cgroup",
        "9:name=systemd:/docker/abc\n4:cpuacct,memory:/docker/abc\n1:cpu:/docker/abc\n0::/\n");
  write("cgroup/memory/docker/abc/memory.limit_in_bytes", "1073741824\n");
  write("cgroup/memory/docker/abc/memory.usage_in_bytes", "104857600\n");
  write("cgroup/memory/docker/abc/memory.stat", "cache 0\ntotal_inactive_file 0\n");
  // This is 2^63 - 4096. Even with the large usage below taken off, it leaves far more than the
  // 924 MiB of the inner group, so the inner group decides.
  write("cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n");  // v1's "no limit"
  write("cgroup/memory/memory.usage_in_bytes", "999999999999\n");
  EXPECT_EQ(cgroup_memory_room(roots_), 1024 * kMiB - 100 * kMiB);
}

TEST_F(MemoryLimits, UsageAboveTheLimitLeavesNoRoom) {
  write("proc/self/cgroup", "0::/a\n");
  write("cgroup/a/memory.max", "1000\n");
  write("cgroup/a/memory.current", "5000\n");
  // 1000 - 5000 is negative and becomes 0. That differs from none: a limit exists and is used up.
  EXPECT_EQ(cgroup_memory_room(roots_), 0);
}

TEST_F(MemoryLimits, NoLimitOrNothingReadableGivesNone) {
  EXPECT_EQ(cgroup_memory_room(roots_), std::nullopt);  // no /proc/self/cgroup at all
  write("proc/self/cgroup", "0::/a\n");
  EXPECT_EQ(cgroup_memory_room(roots_), std::nullopt);  // no files for the group
  write("cgroup/a/memory.max", "max\n");
  write("cgroup/a/memory.current", "5000\n");
  EXPECT_EQ(cgroup_memory_room(roots_), std::nullopt);
  // The usage file is still readable, so the limit that is not a number is enough to give none.
  write("cgroup/a/memory.max", "garbage\n");
  EXPECT_EQ(cgroup_memory_room(roots_), std::nullopt);
  write("proc/self/cgroup", "not a cgroup line\n");
  EXPECT_EQ(cgroup_memory_room(roots_), std::nullopt);
}

TEST_F(MemoryLimits, AvailableIsTheSmallestOfMeminfoAndTheCgroup) {
  write_meminfo(4 * 1024 * 1024);  // 4 GiB available on the machine
  // An upper bound rather than an exact value, so a smaller answer passes too.
  EXPECT_LE(available_memory(roots_), 4096 * kMiB);
  write("proc/self/cgroup", "0::/limited\n");
  write("cgroup/limited/memory.max", "536870912\n");
  write("cgroup/limited/memory.current", "0\n");
  EXPECT_EQ(available_memory(roots_), 512 * kMiB);
  write_meminfo(256 * 1024);  // the machine has less left than the container allows
  // The cgroup still allows 512 MiB; the smaller meminfo figure now wins, so both orders of the
  // two sources are covered.
  EXPECT_EQ(available_memory(roots_), 256 * kMiB);
}

TEST_F(MemoryLimits, NothingReadableLeavesThePhysicalMemory) {
  // With both roots empty the figure comes from the machine running the test, so it can only be
  // bracketed. The upper check rules out the largest int64_t being returned as a mark for no
  // limit.
  const int64_t physical = available_memory(roots_);
  EXPECT_GT(physical, 0);
  EXPECT_LT(physical, std::numeric_limits<int64_t>::max());
}

}  // namespace
}  // namespace zentrel
