#pragma once

// The limits on the CPUs a process may use, read from the texts the system gives: a cgroup's
// membership and CPU quota, and a batch scheduler's CPUs per task. Pure functions of their texts,
// so that each reading can be checked without the system.

#include <optional>
#include <string>
#include <string_view>

namespace zentrel {

// The cgroup v2 path ("/" or "/a/b") in the text of /proc/self/cgroup: its line "0::PATH". Null
// when there is none (a system with cgroup v1 only).
std::optional<std::string> cgroup_v2_path(std::string_view proc_self_cgroup);

// The CPUs a cgroup v2 cpu.max text ("QUOTA PERIOD", in microseconds, or "max PERIOD") allows:
// the quota over the period, rounded up (a quota of 1.5 CPUs keeps a second job busy half the
// time), at least 1. Null for "max" and for a text that does not read.
std::optional<int> cpu_max_cpus(std::string_view cpu_max);

// SLURM_CPUS_PER_TASK's value: a whole number from 1. Null when unset, empty or not such a number.
std::optional<int> slurm_cpus(const char* value);

}  // namespace zentrel
