#include "system/tick_clock.h"

#include <time.h>

namespace zentrel {

uint32_t tick_count_ms() {
  // CLOCK_BOOTTIME counts from system start, including time spent suspended.
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const uint64_t ms =
      static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

}  // namespace zentrel
