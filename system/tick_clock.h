#pragma once

#include <cstdint>

namespace zentrel {

// Milliseconds since the system started, truncated to 32 bits (wraps after about 49.7 days).
uint32_t tick_count_ms();

}  // namespace zentrel
