#pragma once

// Whether the program may take more memory: the memory still free under every limit
// (memory_limits.h), less what the system must keep for everything else. What grows with the
// work (the population, the sizes a batch keeps of its runs, the pooled runs) asks before it
// grows, so that the work ends with "Out of memory" instead of the kernel ending the process.

#include <cstdint>
#include <functional>

namespace zentrel {

// Memory the system must keep for everything else when the program takes more.
inline constexpr int64_t kSystemReserve = int64_t{256} << 20;
// Asks this small fit the system's room without a look at the limits: the reserve holds them,
// and a look costs about 60 µs, more than a small batch's run. Every batch asks so little.
inline constexpr int64_t kSmallAsk = int64_t{1} << 20;

class MemoryRoom {
 public:
  // The system's: available_memory() with kSystemReserve kept free; asks of up to kSmallAsk fit.
  MemoryRoom();
  // `available` in place of available_memory() (tests give a small budget), `reserve` kept free,
  // asks of up to `small` bytes fitting without a look.
  MemoryRoom(std::function<int64_t()> available, int64_t reserve, int64_t small = 0);

  // True when `bytes` more fit. Never throws: a failed allocation while asking means no room.
  bool fits(int64_t bytes) const noexcept;

 private:
  std::function<int64_t()> available_;
  int64_t reserve_;
  int64_t small_;
};

// The system's room, shared by everything that grows.
const MemoryRoom& system_memory_room();

}  // namespace zentrel
