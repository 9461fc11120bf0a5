// The frame every command runs in: whatever escapes the work, on the main thread or another one,
// ends as a message on standard error and exit status 1, never as an abort. And the answer to a
// line that asks for no run.

#include "cli/command_runner.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace zentrel {
namespace {

// The exception's text has no full stop; the frame puts "prog: " before it and adds the stop and
// newline. The whole output is compared, so any change of punctuation fails here.
TEST(CommandFrame, AnExceptionOfTheStandardKindsIsReportedWithAFullStop) {
  testing::internal::CaptureStderr();
  const int status =
      run_command_frame("prog", []() -> int { throw std::runtime_error("cannot read x"); });
  EXPECT_EQ(status, kExitFailed);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "prog: cannot read x.\n");
}

// An int has no what() to quote, so a handler for std::exception would miss it and the message has
// to be a fixed text.
TEST(CommandFrame, AnExceptionOfAnyOtherKindIsAnInternalError) {
  testing::internal::CaptureStderr();
  const int status = run_command_frame("prog", []() -> int { throw 42; });
  EXPECT_EQ(status, kExitFailed);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "prog: internal error: an exception of an unknown kind.\n");
}

// std::bad_alloc is itself a std::exception, so the frame has to tell it apart; otherwise the
// library's own what() text would be printed.
TEST(CommandFrame, AFailedAllocationIsOutOfMemory) {
  testing::internal::CaptureStderr();
  const int status = run_command_frame("prog", []() -> int { throw std::bad_alloc(); });
  EXPECT_EQ(status, kExitFailed);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "prog: Out of memory.\n");
}

// Two different statuses are passed through, which rules out a frame that returns a constant.
TEST(CommandFrame, TheWorkDecidesTheStatus) {
  EXPECT_EQ(run_command_frame("prog", [] { return kExitUsage; }), kExitUsage);
  EXPECT_EQ(run_command_frame("prog", [] { return kExitCompleted; }), kExitCompleted);
}

// An exception that leaves a thread's function ends in std::terminate, which no catch around the
// work can intercept. The expected exit therefore depends on what the frame sets up for the whole
// process, and the check needs a child process to end.
TEST(CommandFrameDeathTest, AnExceptionLeavingAThreadEndsWithStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      run_command_frame("prog",
                        [] {
                          // The join holds the work here until the thread throws, so
                          // kExitCompleted would come back only if the exception had failed to end
                          // the process.
                          std::thread([] { throw std::runtime_error("lost in a thread"); }).join();
                          return kExitCompleted;
                        }),
      ::testing::ExitedWithCode(kExitFailed), "^prog: internal error: lost in a thread\\.\n$");
}

// Out of memory on another thread is told as on the main one, not as an internal error.
TEST(CommandFrameDeathTest, AFailedAllocationLeavingAThreadIsOutOfMemory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(run_command_frame("prog",
                                [] {
                                  std::thread([] { throw std::bad_alloc(); }).join();
                                  return kExitCompleted;
                                }),
              ::testing::ExitedWithCode(kExitFailed), "^prog: Out of memory\\.\n$");
}

// One action and everything it should produce. An empty out or err demands silence on that stream,
// and an empty status means no answer was given, so the caller goes on to the run.
struct AnswerCase {
  const char* name;
  CommandAction action;
  std::optional<int> status;
  std::string out;
  std::string err;
};

class AnswerWithoutRun : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerWithoutRun, PrintsWhatTheLineAsksForOnItsStream) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // Each case passes the same error, usage and version texts, so the action alone decides which of
  // them appears.
  const auto status = answer_without_run(
      GetParam().action, "prog", "no such thing", [] { return std::string("Usage: prog\n"); },
      "prog 1.0\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().err);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().out);
  EXPECT_EQ(status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, AnswerWithoutRun,
    ::testing::Values(AnswerCase{"help", CommandAction::Help, kExitCompleted, "Usage: prog\n", ""},
                      AnswerCase{"version", CommandAction::Version, kExitCompleted, "prog 1.0\n",
                                 ""},
                      AnswerCase{"usage_error", CommandAction::UsageError, kExitUsage, "",
                                 "prog: no such thing\nTry 'prog --help' for more information.\n"},
                      AnswerCase{"run", CommandAction::Run, std::nullopt, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
