#include "system/core_count.h"

#include <thread>

namespace zentrel {

int core_count() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

}  // namespace zentrel
