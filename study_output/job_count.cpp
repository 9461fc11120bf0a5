/*
 * Settles the number of jobs, a given count going before the CPUs.
 */
#include "study_output/job_count.h"

#include "text/count_text.h"

namespace zentrel {

JobCount job_count(std::optional<int> given, const CpuCount& cpus) {
  if (given) return {*given, counted(*given, "job", "jobs")};
  return {cpus.count, counted(cpus.count, "job", "jobs") + " (" + std::string(cpus.source) + ")"};
}

JobCount job_count(std::optional<int> given) {
  // With a count given, the empty CpuCount is not read and usable_cpus is not called.
  return given ? job_count(given, CpuCount{}) : job_count(given, usable_cpus());
}

}  // namespace zentrel
