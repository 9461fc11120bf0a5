/*
 * Reads CPU limits out of system texts, with one strict number reader behind the quota and
 * scheduler readings; a text that does not fit gives no limit instead of a guess.
 */
#include "system/cpu_limits.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zentrel {

namespace {

// A whole number from 1 that is the whole of `text`.
std::optional<int64_t> positive(std::string_view text) {
  int64_t value = 0;
  // from_chars skips no leading space, takes no plus sign and reports overflow as an error; the
  // end check turns away trailing characters, as in "4x".
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> cgroup_v2_path(std::string_view proc_self_cgroup) {
  while (!proc_self_cgroup.empty()) {
    const std::size_t end = proc_self_cgroup.find('\n');
    // On a last line without a line end, end is npos and substr takes all that is left.
    const std::string_view line = proc_self_cgroup.substr(0, end);
    if (line.substr(0, 3) == "0::" && line.size() > 3) return std::string(line.substr(3));
    if (end == std::string_view::npos) break;
    proc_self_cgroup.remove_prefix(end + 1);
  }
  return std::nullopt;
}

std::optional<int> cpu_max_cpus(std::string_view cpu_max) {
  // The line end has to go first, or the period would not read as a whole number.
  while (!cpu_max.empty() && (cpu_max.back() == '\n' || cpu_max.back() == ' '))
    cpu_max.remove_suffix(1);
  const std::size_t space = cpu_max.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const auto quota = positive(cpu_max.substr(0, space));
  const auto period = positive(cpu_max.substr(space + 1));
  if (!quota || !period) return std::nullopt;
  // Rounds up: 150000 over 100000 gives 249999 / 100000 = 2, and 50000 over 100000 gives 1, never
  // 0.
  const int64_t cpus = (*quota + *period - 1) / *period;
  if (cpus > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(cpus);
}

std::optional<int> slurm_cpus(const char* value) {
  if (value == nullptr) return std::nullopt;
  const auto cpus = positive(std::string_view(value, std::strlen(value)));
  if (!cpus || *cpus > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*cpus);
}

}  // namespace zentrel
