/*
 * Finds how many CPUs the process can count on by starting from the machine's cores and letting
 * the affinity mask, the cgroup quota and the scheduler's variable lower that in turn. A source
 * that cannot be read sets no limit.
 */
#include "system/core_count.h"

#include <sched.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "system/cpu_limits.h"

namespace zentrel {

namespace {

std::optional<std::string> file_text(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::optional<int> affinity_cpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The call also fails where the kernel's mask is larger than cpu_set_t; that counts as no limit
  // told, not as no CPUs.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return std::nullopt;
  const int cpus = CPU_COUNT(&set);
  return cpus > 0 ? std::optional<int>(cpus) : std::nullopt;
}

// The smallest quota of the process's cgroup and the cgroups above it: each bounds those below.
std::optional<int> cgroup_cpus() {
  const auto membership = file_text("/proc/self/cgroup");
  if (!membership) return std::nullopt;
  auto path = cgroup_v2_path(*membership);
  if (!path) return std::nullopt;
  std::optional<int> smallest;
  // For "/a/b" this reads the quota of "/a/b", then of "/a", then of the empty path, which is the
  // root, and stops there.
  for (;;) {
    if (const auto text = file_text("/sys/fs/cgroup" + *path + "/cpu.max"))
      if (const auto cpus = cpu_max_cpus(*text); cpus && (!smallest || *cpus < *smallest))
        smallest = cpus;
    const std::size_t slash = path->find_last_of('/');
    if (path->empty() || slash == std::string::npos) return smallest;
    path->erase(slash);
  }
}

}  // namespace

CpuCount usable_cpus() {
  CpuCount result;
  const unsigned cores = std::thread::hardware_concurrency();
  result.count = cores > 0 ? static_cast<int>(cores) : 1;
  result.source = "the processor's cores";
  bool limited = false;
  const auto take = [&](std::optional<int> cpus, std::string_view source) {
    // The first limit the system tells names even an equal count; later ones only a smaller.
    if (!cpus || *cpus > result.count || (limited && *cpus == result.count)) return;
    // The source is kept as a view, so take must be given literals or text that outlives the
    // result. With 8 cores, a mask of 8 takes over the name, a quota of 8 changes nothing and a
    // task limit of 4 replaces both.
    result = {*cpus, source};
    limited = true;
  };
  take(affinity_cpus(), "the CPUs this process may use");
  take(cgroup_cpus(), "the cgroup's CPU quota");
  take(slurm_cpus(std::getenv("SLURM_CPUS_PER_TASK")), "SLURM_CPUS_PER_TASK");
  return result;
}

int core_count() {
  return usable_cpus().count;
}

}  // namespace zentrel
