// The job count of a study's start line: --jobs as given, else the CPUs with where they came from.

#include "study_output/job_count.h"

#include <gtest/gtest.h>

namespace zentrel {
namespace {

TEST(JobCount, GivenIsShownBare) {
  const CpuCount cpus{4, "SLURM_CPUS_PER_TASK"};
  EXPECT_EQ(job_count(7, cpus).jobs, 7);
  EXPECT_EQ(job_count(7, cpus).words, "7 jobs");
  EXPECT_EQ(job_count(1, cpus).words, "1 job");
}

TEST(JobCount, ByDefaultNamesWhereItCameFrom) {
  EXPECT_EQ(job_count(std::nullopt, CpuCount{4, "the cgroup's CPU quota"}).jobs, 4);
  EXPECT_EQ(job_count(std::nullopt, CpuCount{4, "the cgroup's CPU quota"}).words,
            "4 jobs (the cgroup's CPU quota)");
  EXPECT_EQ(job_count(std::nullopt, CpuCount{1, "the CPUs this process may use"}).words,
            "1 job (the CPUs this process may use)");
}

}  // namespace
}  // namespace zentrel
