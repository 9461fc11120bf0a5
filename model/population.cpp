#include "model/population.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include "model/errors.h"

namespace zentrel {

namespace {

constexpr int64_t kLargestSize = std::numeric_limits<int32_t>::max();
// Shrinking hands memory back only in steps this large, so a population that breathes up and
// down by a little does not fault pages in and out every year.
constexpr std::size_t kReleaseStep = std::size_t{4} << 20;

std::size_t page_size() {
  return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t round_up(std::size_t bytes, std::size_t unit) {
  return (bytes + unit - 1) / unit * unit;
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
  if (data_ != nullptr) munmap(data_, reserved_bytes_);
}

void Population::set_budget(int64_t budget) {
  if (data_ != nullptr) munmap(data_, reserved_bytes_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
  reserved_bytes_ = 0;
  committed_high_ = 0;
  budget_ = std::clamp<int64_t>(budget, 0, kLargestSize);
}

void Population::grow() {
  if (size_ >= budget_) throw OutOfMemoryError();
  if (data_ != nullptr) {  // the reservation is smaller than the budget (see below)
    throw OutOfMemoryError();
  }
  // Reserve address space for the whole budget once; pages are only committed when touched. If
  // the system refuses that much address space, settle for less: the population then runs out
  // of memory earlier, with the same error.
  std::size_t bytes = round_up(static_cast<std::size_t>(budget_) * sizeof(AGENT), page_size());
  while (bytes >= page_size()) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p != MAP_FAILED) {
      data_ = static_cast<AGENT*>(p);
      reserved_bytes_ = bytes;
      capacity_ = static_cast<int32_t>(
          std::min<int64_t>(budget_, static_cast<int64_t>(bytes / sizeof(AGENT))));
      return;
    }
    bytes = round_up(bytes / 2, page_size());
  }
  throw OutOfMemoryError();
}

void Population::require_room_for(int64_t count) const {
  if (count > budget_ - size_) throw OutOfMemoryError();
}

void Population::clear() {
  truncate(0);
}

void Population::truncate(int32_t new_size) {
  if (new_size >= size_) return;
  committed_high_ = std::max(committed_high_, static_cast<std::size_t>(size_) * sizeof(AGENT));
  size_ = new_size;
  release_pages_beyond(new_size);
}

void Population::release_pages_beyond(int32_t new_size) {
  if (data_ == nullptr) return;
  const std::size_t used_high = committed_high_;
  const std::size_t keep =
      round_up(static_cast<std::size_t>(new_size) * sizeof(AGENT), page_size());
  if (used_high <= keep || used_high - keep < kReleaseStep) {
    committed_high_ = used_high;
    return;
  }
  madvise(reinterpret_cast<char*>(data_) + keep, round_up(used_high, page_size()) - keep,
          MADV_DONTNEED);
  committed_high_ = keep;
}

}  // namespace zentrel
