// The default number of jobs of zentrel-study and its mvp: the CPUs the command may use, named on
// its start line; a --jobs given is shown as it always was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>

#include <string>
#include <vector>

#include "system/core_count.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using ::testing::EndsWith;

// Confines the calling thread, and so the commands it starts, to the first `cpus` CPUs it may use
// now; restores the mask at the end. False (and nothing changed) when it may use fewer.
class AffinityMask {
 public:
  explicit AffinityMask(int cpus) {
    CPU_ZERO(&saved_);
    if (sched_getaffinity(0, sizeof saved_, &saved_) != 0 || CPU_COUNT(&saved_) < cpus) return;
    cpu_set_t narrow;
    CPU_ZERO(&narrow);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cpus; ++cpu)
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &narrow);
        ++taken;
      }
    set_ = sched_setaffinity(0, sizeof narrow, &narrow) == 0;
  }
  ~AffinityMask() {
    if (set_) sched_setaffinity(0, sizeof saved_, &saved_);
  }
  AffinityMask(const AffinityMask&) = delete;
  AffinityMask& operator=(const AffinityMask&) = delete;

  bool set() const { return set_; }

 private:
  cpu_set_t saved_;
  bool set_ = false;
};

// The first line the command writes on stderr.
std::string start_line(const std::vector<std::string>& args,
                       const std::vector<std::string>& environment) {
  testing::TempDir dir;
  const testing::CommandResult result =
      testing::run_command(ZENTREL_STUDY_EXE, dir.path(), args, environment);
  EXPECT_EQ(result.exit_status, 0) << result.err;
  return result.err.substr(0, result.err.find('\n') + 1);
}

const std::vector<std::string> kStudy = {"--seed", "3", "--n-sim", "2", "--csv", "t.csv"};
const std::vector<std::string> kMvp = {"mvp", "--smax", "0", "--max-n", "1", "--seed", "1"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// A cgroup quota below the mask would rightly win; these tests need a machine without one.
bool quota_below(int cpus) {
  const CpuCount usable = usable_cpus();
  return usable.source == "the cgroup's CPU quota" && usable.count < cpus;
}

TEST(StudyJobs, AreTheCpusOfTheAffinityMask) {
  const AffinityMask mask(2);
  if (!mask.set() || quota_below(2)) GTEST_SKIP() << "fewer than 2 CPUs to confine to";
  EXPECT_EQ(usable_cpus().count, 2);
  EXPECT_EQ(usable_cpus().source, "the CPUs this process may use");
  EXPECT_THAT(start_line(kStudy, {"LC_ALL=C"}),
              EndsWith(", 1 set of 1 batch, 2 jobs (the CPUs this process may use)\n"));
  EXPECT_THAT(start_line(kMvp, {"LC_ALL=C"}),
              EndsWith(", blocks of 100 runs, 2 jobs (the CPUs this process may use)\n"));
}

TEST(StudyJobs, AreSlurmsCpusPerTaskWhenFewer) {
  const AffinityMask mask(4);
  if (!mask.set() || quota_below(4)) GTEST_SKIP() << "fewer than 4 CPUs to confine to";
  const std::vector<std::string> slurm = {"LC_ALL=C", "SLURM_CPUS_PER_TASK=3"};
  EXPECT_THAT(start_line(kStudy, slurm),
              EndsWith(", 1 set of 1 batch, 3 jobs (SLURM_CPUS_PER_TASK)\n"));
  EXPECT_THAT(start_line(kMvp, slurm), EndsWith(", 3 jobs (SLURM_CPUS_PER_TASK)\n"));
  // More CPUs per task than the mask gives: the mask is the smaller.
  EXPECT_THAT(start_line(kStudy, {"LC_ALL=C", "SLURM_CPUS_PER_TASK=64"}),
              EndsWith(", 4 jobs (the CPUs this process may use)\n"));
}

TEST(StudyJobs, GivenAreShownAsTheyAlwaysWere) {
  const std::vector<std::string> slurm = {"LC_ALL=C", "SLURM_CPUS_PER_TASK=3"};
  EXPECT_EQ(start_line(with(kStudy, {"--jobs", "5"}), slurm),
            "zentrel-study: seed 3, 1 set of 1 batch, 5 jobs\n");
  EXPECT_THAT(start_line(with(kMvp, {"--jobs", "1"}), slurm), EndsWith(" runs, 1 job\n"));
}

}  // namespace
}  // namespace zentrel
