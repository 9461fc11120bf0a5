// The interrupting signals: the first one is noted (not acted on), and named in the messages.

#include "system/interrupt_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace zentrel {
namespace {

TEST(InterruptSignals, AreNamedAsTheMessagesSayThem) {
  EXPECT_STREQ(interrupt_signal_name(SIGINT), "SIGINT");
  EXPECT_STREQ(interrupt_signal_name(SIGTERM), "SIGTERM");
  EXPECT_STREQ(interrupt_signal_name(SIGHUP), ("signal " + std::to_string(SIGHUP)).c_str());
}

// The process goes on after the first signal; the signal and the request are noted.
TEST(InterruptSignals, TheFirstIsNotedAndTheProcessGoesOn) {
  EXPECT_EQ(interrupt_signal(), 0);
  EXPECT_FALSE(interrupt_requested().load());
  watch_interrupt_signals();
  ASSERT_EQ(std::raise(SIGTERM), 0);
  EXPECT_EQ(interrupt_signal(), SIGTERM);
  EXPECT_TRUE(interrupt_requested().load());
}

}  // namespace
}  // namespace zentrel
