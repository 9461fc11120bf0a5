#include "system/memory_room.h"

#include <exception>
#include <utility>

#include "system/memory_limits.h"

namespace zentrel {

MemoryRoom::MemoryRoom()
    : MemoryRoom([] { return available_memory(); }, kSystemReserve, kSmallAsk) {}

MemoryRoom::MemoryRoom(std::function<int64_t()> available, int64_t reserve, int64_t small)
    : available_(std::move(available)), reserve_(reserve), small_(small) {}

bool MemoryRoom::fits(int64_t bytes) const noexcept {
  if (bytes <= 0 || bytes <= small_) return true;
  try {
    // Reading the limits allocates a little; when even that fails there is no room.
    return bytes <= available_() - reserve_;
  } catch (...) {
    return false;
  }
}

const MemoryRoom& system_memory_room() {
  static const MemoryRoom room;
  return room;
}

}  // namespace zentrel
