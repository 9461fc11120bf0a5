// The frame every command runs in: whatever escapes the work, on the main thread or another one,
// ends as a message on standard error and exit status 1, never as an abort.

#include "cli/command_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace zentrel {
namespace {

TEST(CommandFrame, AnExceptionOfTheStandardKindsIsReportedWithAFullStop) {
  testing::internal::CaptureStderr();
  const int status =
      run_command_frame("prog", []() -> int { throw std::runtime_error("cannot read x"); });
  EXPECT_EQ(status, kExitFailed);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "prog: cannot read x.\n");
}

TEST(CommandFrame, AnExceptionOfAnyOtherKindIsAnInternalError) {
  testing::internal::CaptureStderr();
  const int status = run_command_frame("prog", []() -> int { throw 42; });
  EXPECT_EQ(status, kExitFailed);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "prog: internal error: an exception of an unknown kind.\n");
}

TEST(CommandFrame, TheWorkDecidesTheStatus) {
  EXPECT_EQ(run_command_frame("prog", [] { return kExitUsage; }), kExitUsage);
  EXPECT_EQ(run_command_frame("prog", [] { return kExitCompleted; }), kExitCompleted);
}

TEST(CommandFrameDeathTest, AnExceptionLeavingAThreadEndsWithStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      run_command_frame("prog",
                        [] {
                          std::thread([] { throw std::runtime_error("lost in a thread"); }).join();
                          return kExitCompleted;
                        }),
      ::testing::ExitedWithCode(kExitFailed), "^prog: internal error: lost in a thread\\.\n$");
}

}  // namespace
}  // namespace zentrel
