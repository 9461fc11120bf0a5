// The number of cores: what the standard library reports, and never less than one.

#include "system/core_count.h"

#include <gtest/gtest.h>

#include <thread>

namespace zentrel {
namespace {

TEST(CoreCount, IsTheProcessorsCoresAndAtLeastOne) {
  const unsigned reported = std::thread::hardware_concurrency();
  EXPECT_GE(core_count(), 1);
  if (reported > 0) {
    EXPECT_EQ(core_count(), static_cast<int>(reported));
  }
}

}  // namespace
}  // namespace zentrel
