// The room left for the program's growth: the memory still free less the reserve the system
// keeps, asked without ever throwing.

#include "system/memory_room.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace zentrel {
namespace {

struct RoomCase {
  const char* name;
  int64_t available;
  int64_t reserve;
  int64_t bytes;
  bool fits;
};

class MemoryRoomFits : public ::testing::TestWithParam<RoomCase> {};

TEST_P(MemoryRoomFits, WhenTheBytesAndTheReserveFitWhatIsFree) {
  const RoomCase& c = GetParam();
  const MemoryRoom room([&c] { return c.available; }, c.reserve);
  EXPECT_EQ(room.fits(c.bytes), c.fits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryRoomFits,
    ::testing::Values(RoomCase{"ExactlyTheRoomLeft", 1000, 300, 700, true},
                      RoomCase{"OneByteTooMany", 1000, 300, 701, false},
                      RoomCase{"NoReserve", 1000, 0, 1000, true},
                      RoomCase{"LessFreeThanTheReserve", 200, 300, 1, false},
                      RoomCase{"NothingAskedAlwaysFits", 0, 300, 0, true},
                      RoomCase{"NothingFreeButNothingAsked", 200, 300, -5, true},
                      RoomCase{"NoLimitKnown", INT64_MAX, kSystemReserve, int64_t{1} << 40, true}),
    [](const auto& info) { return info.param.name; });

TEST(MemoryRoom, AFailureToReadTheLimitsIsNoRoomAndNoException) {
  const MemoryRoom out_of_memory([]() -> int64_t { throw std::bad_alloc(); }, 0);
  const MemoryRoom unreadable([]() -> int64_t { throw std::runtime_error("no /proc"); }, 0);
  EXPECT_FALSE(out_of_memory.fits(1));
  EXPECT_FALSE(unreadable.fits(1));
}

// A small ask fits without a look at the limits (the reserve holds it); a larger one is looked at.
TEST(MemoryRoom, SmallAsksFitWithoutALook) {
  int looks = 0;
  const MemoryRoom room(
      [&looks] {
        ++looks;
        return int64_t{0};
      },
      0, 1024);
  EXPECT_TRUE(room.fits(1024));
  EXPECT_EQ(looks, 0);
  EXPECT_FALSE(room.fits(1025));
  EXPECT_EQ(looks, 1);
}

TEST(MemoryRoom, TheSystemsKeepsTheReserveFree) {
  // Nothing can fit more than all of the address space, and a few bytes fit any machine that runs
  // this test.
  EXPECT_FALSE(system_memory_room().fits(INT64_MAX - kSystemReserve + 1));
  EXPECT_TRUE(system_memory_room().fits(kSmallAsk + 4096));
}

}  // namespace
}  // namespace zentrel
