#pragma once

// The number of jobs a study runs side by side, and the words its start line shows for it.

#include <optional>
#include <string>

#include "system/core_count.h"

namespace zentrel {

struct JobCount {
  int jobs = 1;
  std::string words;  // "4 jobs" as given, "2 jobs (the CPUs this process may use)" by default
};

// `given` (--jobs) when there is one; otherwise `cpus`, with where its count came from.
JobCount job_count(std::optional<int> given, const CpuCount& cpus);

// job_count with the CPUs this process may use now.
JobCount job_count(std::optional<int> given);

}  // namespace zentrel
