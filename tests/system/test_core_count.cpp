// The CPUs this process may use: the readings of the cgroup's texts and of SLURM_CPUS_PER_TASK,
// and the count under an affinity mask and the variable.

#include "system/core_count.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <thread>

#include "system/cpu_limits.h"

namespace zentrel {
namespace {

// Feeds fixed texts to the parsers of the cgroup quota, the cgroup path and the Slurm variable,
// then runs usable_cpus against the real machine. Those later tests depend on two pieces of state
// outside their own variables: the process's environment, which a SlurmVariable changes and puts
// back by scope, and the affinity mask, narrowed only inside a thread that ends at once. A
// SlurmVariable must therefore be alive while usable_cpus is called. Tests that need two CPUs skip
// themselves on a smaller machine.
struct CpuMaxCase {
  const char* name;
  const char* text;
  std::optional<int> cpus;
};

class CpuMax : public ::testing::TestWithParam<CpuMaxCase> {};

TEST_P(CpuMax, IsTheQuotaOverThePeriodRoundedUp) {
  EXPECT_EQ(cpu_max_cpus(GetParam().text), GetParam().cpus);
}

// Division rounds up, so any part of a CPU counts as one: 50000 / 100000 is 0.5 and gives 1,
// 300001 / 100000 is 3.00001 and gives 4. A quota whose count does not fit an int gives no limit
// rather than a wrapped number.
INSTANTIATE_TEST_SUITE_P(Texts, CpuMax,
                         ::testing::Values(CpuMaxCase{"NoLimit", "max 100000\n", std::nullopt},
                                           CpuMaxCase{"TwoCpus", "200000 100000\n", 2},
                                           CpuMaxCase{"WithoutTheLineEnd", "400000 100000", 4},
                                           CpuMaxCase{"HalfACpuIsOne", "50000 100000\n", 1},
                                           CpuMaxCase{"OneAndAHalfIsTwo", "150000 100000\n", 2},
                                           CpuMaxCase{"JustAboveThreeIsFour", "300001 100000\n", 4},
                                           CpuMaxCase{"AnotherPeriod", "1000000 250000\n", 4},
                                           CpuMaxCase{"Empty", "", std::nullopt},
                                           CpuMaxCase{"NoPeriod", "200000\n", std::nullopt},
                                           CpuMaxCase{"ZeroPeriod", "200000 0\n", std::nullopt},
                                           CpuMaxCase{"NegativeQuota", "-1 100000\n", std::nullopt},
                                           CpuMaxCase{"NotANumber", "lots 100000\n", std::nullopt},
                                           CpuMaxCase{"TooMany", "99999999999999999 1\n",
                                                      std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CgroupV2Path, IsTheLineOfHierarchyZero) {
  EXPECT_EQ(cgroup_v2_path("0::/\n"), "/");
  // The wanted line comes last, so the lines of other hierarchies have to be passed over, and its
  // line end is not part of the path.
  EXPECT_EQ(cgroup_v2_path("12:cpu,cpuacct:/a\n1:name=systemd:/b\n0::/user.slice/s.scope\n"),
            "/user.slice/s.scope");
  EXPECT_EQ(cgroup_v2_path("0::/job/step"), "/job/step");
  EXPECT_EQ(cgroup_v2_path("4:memory:/x\n1:cpu:/\n"), std::nullopt);  // cgroup v1 only
  // Hierarchy 10 ends in "0::" too; a search for that text anywhere in the line would wrongly
  // match here.
  EXPECT_EQ(cgroup_v2_path("10::/x\n"), std::nullopt);
  EXPECT_EQ(cgroup_v2_path(""), std::nullopt);
}

TEST(SlurmCpus, IsAWholeNumberFromOne) {
  EXPECT_EQ(slurm_cpus("3"), 3);
  EXPECT_EQ(slurm_cpus("128"), 128);
  EXPECT_EQ(slurm_cpus(nullptr), std::nullopt);
  EXPECT_EQ(slurm_cpus(""), std::nullopt);
  EXPECT_EQ(slurm_cpus("0"), std::nullopt);
  EXPECT_EQ(slurm_cpus("-2"), std::nullopt);
  EXPECT_EQ(slurm_cpus("2x"), std::nullopt);
  // strtol would skip the leading space, so the refusal has to be made on its own.
  EXPECT_EQ(slurm_cpus(" 2"), std::nullopt);
  // Above the largest 32-bit int, 2147483647.
  EXPECT_EQ(slurm_cpus("99999999999"), std::nullopt);
}

// Sets SLURM_CPUS_PER_TASK for the test's length, restoring what was there.
class SlurmVariable {
 public:
  explicit SlurmVariable(const char* value) {
    // Copied into a string because the setenv or unsetenv that follows may invalidate the pointer
    // getenv returned.
    if (const char* old = getenv(kName)) saved_ = old;
    value ? setenv(kName, value, 1) : unsetenv(kName);
  }
  // An empty saved_ means the variable was not set at all, which is restored by unsetting it, not
  // by setting it to "".
  ~SlurmVariable() { saved_ ? setenv(kName, saved_->c_str(), 1) : unsetenv(kName); }
  SlurmVariable(const SlurmVariable&) = delete;
  SlurmVariable& operator=(const SlurmVariable&) = delete;

 private:
  static constexpr const char* kName = "SLURM_CPUS_PER_TASK";
  std::optional<std::string> saved_;
};

// Pid 0 asks for the calling thread's mask. A failed read gives 0, which makes the tests that need
// two CPUs skip.
int mask_cpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

// usable_cpus read in a thread confined to the first two CPUs of the mask: a mask is a thread's.
CpuCount counted_on_two_cpus() {
  CpuCount count;
  // The lambda writes to count by reference, so the join has to come before the return reads it.
  std::thread([&] {
    cpu_set_t all, two;
    CPU_ZERO(&all);
    CPU_ZERO(&two);
    sched_getaffinity(0, sizeof all, &all);
    // Takes CPUs from the present mask instead of assuming 0 and 1 are in it: a mask of 4, 6 and 7
    // gives 4 and 6.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
      if (CPU_ISSET(cpu, &all)) {
        CPU_SET(cpu, &two);
        ++taken;
      }
    if (sched_setaffinity(0, sizeof two, &two) == 0) count = usable_cpus();
  }).join();
  return count;
}

TEST(UsableCpus, AreAtMostTheMasksAndAtLeastOne) {
  // Keeps a value set by a Slurm job that runs the tests from lowering the count.
  const SlurmVariable unset(nullptr);
  const CpuCount usable = usable_cpus();
  EXPECT_GE(usable.count, 1);
  EXPECT_LE(usable.count, mask_cpus());
  EXPECT_EQ(core_count(), usable.count);
  EXPECT_FALSE(usable.source.empty());
}

TEST(UsableCpus, AreTwoUnderAMaskOfTwo) {
  const SlurmVariable unset(nullptr);
  // Both are asked because the usable count can be below the mask's, and then a mask of two would
  // not give 2.
  if (mask_cpus() < 2 || usable_cpus().count < 2) GTEST_SKIP() << "fewer than 2 CPUs";
  const CpuCount two = counted_on_two_cpus();
  EXPECT_EQ(two.count, 2);
  EXPECT_EQ(two.source, "the CPUs this process may use");
}

TEST(UsableCpus, AreSlurmsCpusPerTaskWhereFewer) {
  if (mask_cpus() < 2 || usable_cpus().count < 2) GTEST_SKIP() << "fewer than 2 CPUs";
  {
    // The skip above left at least two usable CPUs, so 1 is the smaller limit and the variable is
    // named as the source.
    const SlurmVariable one("1");
    EXPECT_EQ(usable_cpus().count, 1);
    EXPECT_EQ(usable_cpus().source, "SLURM_CPUS_PER_TASK");
  }
  {
    // Under a mask of two, three CPUs per task is not the smaller.
    const SlurmVariable three("3");
    const CpuCount two = counted_on_two_cpus();
    EXPECT_EQ(two.count, 2);
    EXPECT_EQ(two.source, "the CPUs this process may use");
  }
  {
    const SlurmVariable unreadable("many");
    EXPECT_NE(usable_cpus().source, "SLURM_CPUS_PER_TASK");
  }
}

}  // namespace
}  // namespace zentrel
