/*
 * Estimates how many bytes the process can still use, as the least of the physical memory, the
 * kernel's MemAvailable and the room left in its control groups. available_memory() joins the
 * three; a source that cannot be read is left out instead of counting as zero. The readers take
 * their folders from MemoryRoots, so they work on any tree laid out like the system's.
 */
#include "system/memory_limits.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string_view>
#include <vector>

namespace zentrel {

namespace {

constexpr int64_t kUnlimited = std::numeric_limits<int64_t>::max();

std::optional<std::string> read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A whole non-negative decimal number, blanks around it allowed; "max" is no limit.
std::optional<int64_t> parse_amount(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text == "max") return kUnlimited;
  // Read as unsigned, so a minus sign is refused. A number too large even for 64 bits gives no
  // amount, while one between the signed and the unsigned maximum is cut to kUnlimited.
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return static_cast<int64_t>(std::min<uint64_t>(value, kUnlimited));
}

std::optional<int64_t> read_amount(const std::string& path) {
  const auto text = read_text(path);
  return text ? parse_amount(*text) : std::nullopt;
}

// The value of `key` in a memory.stat text ("key value" lines); 0 when missing.
int64_t stat_value(const std::string& stat, const std::string& key) {
  std::istringstream lines(stat);
  std::string name;
  int64_t value = 0;
  while (lines >> name >> value)
    if (name == key) return value;
  return 0;
}

struct CgroupFiles {
  const char* limit;
  const char* usage;
  const char* inactive_file;  // the key in memory.stat
};

constexpr CgroupFiles kV2Files{"memory.max", "memory.current", "inactive_file"};
// In v1 the keys that start with total_ include the groups below, as a folder's own limit has to
// cover them too.
constexpr CgroupFiles kV1Files{"memory.limit_in_bytes", "memory.usage_in_bytes",
                               "total_inactive_file"};

// The least room over `folder` and every folder above it up to `root`, for groups with a limit.
std::optional<int64_t> room_up_the_tree(const std::string& root, std::string path,
                                        const CgroupFiles& files) {
  std::optional<int64_t> least;
  for (;;) {
    const std::string folder = root + path;
    const auto limit = read_amount(folder + "/" + files.limit);
    const auto usage = read_amount(folder + "/" + files.usage);
    // v1 has no word for no limit and shows a huge number just under the maximum instead, so
    // anything from half of kUnlimited up is taken as unlimited.
    if (limit && usage && *limit < kUnlimited / 2) {
      const auto stat = read_text(folder + "/memory.stat");
      const int64_t droppable = stat ? stat_value(*stat, files.inactive_file) : 0;
      // Inactive file cache can be dropped when memory runs short, so it does not count as used.
      // With a limit of 1000, a usage of 700 and 200 droppable, 500 is in use and the room is 500.
      // The inner min keeps the result from going negative, as the files are read one after the
      // other.
      const int64_t in_use = std::max<int64_t>(0, *usage - std::min(droppable, *usage));
      const int64_t room = std::max<int64_t>(0, *limit - in_use);
      least = least ? std::min(*least, room) : room;
    }
    // The test comes after the reading, so the root folder is looked at as well. The path /a/b
    // goes on to /a and then to the empty path.
    if (path.empty() || path == "/") break;
    const std::size_t slash = path.find_last_of('/');
    path = slash == std::string::npos ? "" : path.substr(0, slash);
  }
  return least;
}

// A missing amount means no known limit, so the other one wins; only when both are missing is
// there none.
std::optional<int64_t> smaller(std::optional<int64_t> a, std::optional<int64_t> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

}  // namespace

std::optional<int64_t> meminfo_available(const std::string& meminfo) {
  std::istringstream lines(meminfo);
  for (std::string line; std::getline(lines, line);) {
    long long kibibytes = -1;
    // The blank in the format matches any run of spaces, and a line with another name fails at
    // once. A value of 2048 kB gives 2097152 bytes.
    if (std::sscanf(line.c_str(), "MemAvailable: %lld kB", &kibibytes) == 1 && kibibytes >= 0)
      return static_cast<int64_t>(kibibytes) * 1024;
  }
  return std::nullopt;
}

std::optional<int64_t> cgroup_memory_room(const MemoryRoots& roots) {
  const auto membership = read_text(roots.proc + "/self/cgroup");
  if (!membership) return std::nullopt;
  std::optional<int64_t> least;
  std::istringstream lines(*membership);
  // Each line: hierarchy-ID:controller-list:path. v2 has the ID 0 and no controllers.
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    // The added commas let the search match a whole name: cpu,memory becomes ,cpu,memory, and
    // holds ,memory, while a longer name that contains the word does not.
    const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
    std::string path = line.substr(second + 1);
    if (path == "/") path.clear();
    // A system can list both versions at once, so each matching line can lower the result.
    if (line.compare(0, first, "0") == 0 && controllers == ",,")
      least = smaller(least, room_up_the_tree(roots.cgroup, path, kV2Files));
    else if (controllers.find(",memory,") != std::string::npos)
      least = smaller(least, room_up_the_tree(roots.cgroup + "/memory", path, kV1Files));
  }
  return least;
}

int64_t available_memory(const MemoryRoots& roots) {
  int64_t least = kUnlimited;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  // The count is widened before multiplying, so the product does not overflow where long has 32
  // bits.
  if (pages > 0 && page_size > 0) least = static_cast<int64_t>(pages) * page_size;
  if (const auto meminfo = read_text(roots.proc + "/meminfo"))
    if (const auto available = meminfo_available(*meminfo)) least = std::min(least, *available);
  if (const auto room = cgroup_memory_room(roots)) least = std::min(least, *room);
  // This is still kUnlimited when no source gave a number, so callers must be ready for that
  // value.
  return least;
}

}  // namespace zentrel
