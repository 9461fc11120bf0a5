#include "model/population.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "base/errors.h"
#include "system/memory_room.h"

namespace zentrel {

namespace {

constexpr int64_t kLargestSize = std::numeric_limits<int32_t>::max();
// Room is widened at least this much at a time (8 MiB), and by an eighth of itself beyond that,
// so the memory check below runs a few times per doubling of the population.
constexpr int64_t kRoomStep = int64_t{1} << 20;
// Past its first 2 MiB the array asks for huge pages: a growing population then takes one page
// fault per 2 MiB instead of 512, and on some virtual machines a fault costs as much as a
// thousand draws. Below that, small pages keep a small population small.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Memory above the population goes back to the system once at least a quarter of what the
// population keeps, and at least 64 KiB, lies unused; past the first 2 MiB, once a whole huge
// page does. A population that stays about the same size then keeps the pages of its yearly
// births instead of faulting them in and out every year, and never costs more than 8 bytes per
// living agent plus 2 MiB.
constexpr std::size_t kSmallReleaseSlack = std::size_t{64} << 10;

std::size_t page_size() {
  static const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// `unit` is a power of two.
std::size_t round_up(std::size_t bytes, std::size_t unit) {
  return (bytes + unit - 1) & ~(unit - 1);
}

// The end of the pages that hold the first `bytes` of the array.
std::size_t page_end(std::size_t bytes) {
  return round_up(bytes, bytes <= kHugePage ? page_size() : kHugePage);
}

}  // namespace

int64_t default_agent_budget() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || size <= 0) return kLargestSize;
  const int64_t half = static_cast<int64_t>(pages) * size / 2;
  return std::clamp<int64_t>(half / static_cast<int64_t>(sizeof(AGENT)), 1, kLargestSize);
}

Population::Population(int64_t budget) {
  set_budget(budget);
}

Population::~Population() {
  if (mapping_ != nullptr) munmap(mapping_, mapping_bytes_);
}

// Address space for the whole budget, reserved once; pages are only committed when touched. If
// the system refuses that much (an address-space limit), settle for half as much, down to one huge
// page: the population then runs out of memory earlier, with the same error. The array starts on
// a huge-page boundary.
bool Population::reserve() {
  std::size_t bytes = round_up(static_cast<std::size_t>(budget_) * sizeof(AGENT), kHugePage);
  if (bytes == 0) return false;
  for (;;) {
    void* p = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p != MAP_FAILED) {
      mapping_ = p;
      mapping_bytes_ = bytes + kHugePage;
      const auto start = round_up(reinterpret_cast<std::uintptr_t>(p), kHugePage);
      data_ = reinterpret_cast<AGENT*>(start);
      reserved_bytes_ = bytes;
      if (bytes > kHugePage)
        madvise(reinterpret_cast<char*>(data_) + kHugePage, bytes - kHugePage, MADV_HUGEPAGE);
      return true;
    }
    // One huge page was the last try: halving it would round back up to it for ever.
    if (bytes <= kHugePage) return false;
    bytes = round_up(bytes / 2, kHugePage);
  }
}

void Population::set_budget(int64_t budget) {
  if (mapping_ != nullptr) munmap(mapping_, mapping_bytes_);
  mapping_ = nullptr;
  mapping_bytes_ = 0;
  data_ = nullptr;
  size_ = 0;
  room_ = 0;
  reserved_bytes_ = 0;
  touched_bytes_ = 0;
  budget_ = std::clamp<int64_t>(budget, 0, kLargestSize);
}

void Population::widen_room_or_throw() {
  if (!widen_room(int64_t{size_} + 1)) throw OutOfMemoryError();
}

bool Population::widen_room(int64_t agents) {
  if (agents > budget_) return false;
  if (data_ == nullptr && !reserve()) return false;
  const int64_t limit =
      std::min<int64_t>(budget_, static_cast<int64_t>(reserved_bytes_ / sizeof(AGENT)));
  if (agents > limit) return false;
  const int64_t room =
      std::min(limit, std::max(agents, room_ + std::max<int64_t>(kRoomStep, room_ / 8)));
  // Pages the population has not touched yet would be new memory: the system and the container's
  // cgroup must have it, or the process would be killed for it later instead of the batch ending
  // with an error.
  const int64_t new_bytes =
      room * static_cast<int64_t>(sizeof(AGENT)) - static_cast<int64_t>(touched_bytes_);
  if (!system_memory_room().fits(new_bytes)) return false;
  room_ = static_cast<int32_t>(room);
  return true;
}

void Population::require_room_for(int64_t count) const {
  if (count > budget_ - size_) throw OutOfMemoryError();
}

void Population::extend_into_room(int32_t new_size) {
  note_touched(int64_t{new_size} + 1);
  size_ = new_size;
}

void Population::clear() {
  truncate(0);
  release_unused();  // also what a shrink by less than 60 KiB left
}

void Population::release_unused() {
  if (data_ == nullptr) return;
  const std::size_t keep = page_end(static_cast<std::size_t>(size_) * sizeof(AGENT));
  const std::size_t used = std::min(page_end(touched_bytes_), reserved_bytes_);
  const std::size_t slack = keep < kHugePage ? std::max(kSmallReleaseSlack, keep / 4) : kHugePage;
  if (used <= keep || used - keep < slack) return;
  madvise(reinterpret_cast<char*>(data_) + keep, used - keep, MADV_DONTNEED);
  touched_bytes_ = keep;
}

std::size_t Population::committed_bytes() const {
  const std::size_t used =
      std::max(touched_bytes_, static_cast<std::size_t>(size_) * sizeof(AGENT));
  return std::min(page_end(used), reserved_bytes_);
}

bool has_mature_male(const Population& population) {
  for (int32_t i = 0; i < population.size(); ++i)
    if (population[i].SEX == 'm' && population[i].STATUS == 1) return true;
  return false;
}

}  // namespace zentrel
