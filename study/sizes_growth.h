#pragma once

// The end-of-year sizes a study keeps of its runs (about 400 bytes a run) counted against the
// memory room as they grow, as the population's growth is: before the vector takes memory it has
// not touched yet (the copy into a new block, and each further step of about 1 MiB within it),
// the room must hold it. A batch of a million runs in a small container then ends with "Out of
// memory" instead of the kernel killing the process for its sizes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "system/memory_room.h"

namespace zentrel {

class SizesGrowth {
 public:
  // Counted against the system's room.
  SizesGrowth() = default;
  // `expected`: the values the vector will hold at most, when known (0: not known); it never
  // grows past that for them.
  explicit SizesGrowth(const MemoryRoom& room, std::size_t expected = 0)
      : room_(&room), expected_(expected) {}

  // Appends `values` to `sizes`. Throws OutOfMemoryError when the room does not hold what that
  // would take, and std::bad_alloc when the allocation fails; `sizes` is then as it was.
  void append(std::vector<int32_t>& sizes, std::span<const int32_t> values) {
    // A vector emptied with its memory (swapped for an empty one) is checked anew.
    if (sizes.size() + values.size() > std::min(checked_, sizes.capacity()))
      make_room(sizes, values.size());
    sizes.insert(sizes.end(), values.begin(), values.end());
  }

  // The values a step is checked for: 1 MiB of them.
  static constexpr std::size_t kStep = (std::size_t{1} << 20) / sizeof(int32_t);
  // The values of the first block when the number expected is known: 64 MiB of them.
  static constexpr std::size_t kFirstBlock = (std::size_t{64} << 20) / sizeof(int32_t);

 private:
  void make_room(std::vector<int32_t>& sizes, std::size_t count);

  const MemoryRoom* room_ = &system_memory_room();
  std::size_t expected_ = 0;
  std::size_t checked_ = 0;  // the vector may hold this many values without another check
};

}  // namespace zentrel
