#pragma once

// How much more memory the process may take before the system or its container kills it: the
// smallest of the physical memory, what /proc/meminfo calls MemAvailable, and what each memory
// cgroup the process sits in (cgroup v2 or v1, the group and every group above it) still allows.

#include <cstdint>
#include <optional>
#include <string>

namespace zentrel {

// Where the reader looks: tests point these at fixture folders.
struct MemoryRoots {
  std::string proc = "/proc";             // holds meminfo and self/cgroup
  std::string cgroup = "/sys/fs/cgroup";  // the cgroup v2 tree, or the v1 controllers' folders
};

// MemAvailable from the text of /proc/meminfo, in bytes; none when it is missing.
std::optional<int64_t> meminfo_available(const std::string& meminfo);

// The least room left under the memory limits of the process's cgroups: limit minus what is in
// use (less the file cache the kernel can drop at once), over the group and its ancestors, in v2
// (memory.max, memory.current) and v1 (memory.limit_in_bytes, memory.usage_in_bytes). None when
// no group has a limit or none can be read. Never below 0.
std::optional<int64_t> cgroup_memory_room(const MemoryRoots& roots);

// The smallest of the physical memory, MemAvailable and the cgroups' room; the largest value
// when none can be read.
int64_t available_memory(const MemoryRoots& roots = {});

}  // namespace zentrel
