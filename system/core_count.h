#pragma once

// How many batches this process can run side by side.

#include <string_view>

namespace zentrel {

// The CPUs this process may use and what set that number.
struct CpuCount {
  int count = 1;
  // Where it came from, as a job count's line names it: "the CPUs this process may use" (the
  // affinity mask), "the cgroup's CPU quota", "SLURM_CPUS_PER_TASK", or "the processor's cores"
  // when the system tells nothing else.
  std::string_view source;
};

// The smallest of the affinity mask's CPUs, the CPU quota (cgroup v2 cpu.max) of this process's
// cgroup and of each cgroup above it, and SLURM_CPUS_PER_TASK where it is set; at least 1. On a
// tie the first of those names it. Read anew at each call.
CpuCount usable_cpus();

// usable_cpus' count: the default number of jobs.
int core_count();

}  // namespace zentrel
