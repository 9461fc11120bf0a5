// Ctrl-C and SIGTERM during a long zentrel-batch: the run under way finishes, the results file
// ends with whole run blocks and no average lines, the summary counts the completed runs, and
// the exit status is 128 plus the signal; a second signal ends the process at once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using zentrel::testing::CommandResult;
using zentrel::testing::read_file;
using zentrel::testing::RunningCommand;
using zentrel::testing::start_command;
using zentrel::testing::TempDir;
using zentrel::testing::wait_for_command;

constexpr int kYears = 100;

// Waits until `path` holds at least `bytes` bytes (or a minute has passed).
bool wait_for_size(const fs::path& path, std::uintmax_t bytes) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code ignored;
    if (fs::exists(path, ignored) && fs::file_size(path, ignored) >= bytes) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

std::vector<std::string> split_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  if (start != bytes.size()) lines.push_back(bytes.substr(start));  // a half line, if any
  return lines;
}

// The value of the text summary's line `label` (labels take 25 columns and a space).
std::string summary_value(const std::string& out, const std::string& label) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(label + " ", 0) == 0 && line.size() > 26) return line.substr(26);
  return "";
}

struct SignalCase {
  const char* name;
  int signal_number;
  int exit_status;
};

class FirstSignal : public ::testing::TestWithParam<SignalCase> {
 protected:
  TempDir dir_;
  TempDir capture_;
};

TEST_P(FirstSignal, LetsTheRunFinishAndEndsWithWholeRunBlocks) {
  const SignalCase& c = GetParam();
  const fs::path output = dir_.path() / "output.txt";
  // Long enough that the signal always lands mid-batch: 100000 runs.
  const RunningCommand running = start_command(
      ZENTREL_BATCH_EXE, dir_.path(), {"--seed", "7", "--n-sim", "100000"}, {"LC_ALL=C"}, capture_);
  ASSERT_TRUE(wait_for_size(output, 4096)) << "the batch wrote no runs";
  ASSERT_EQ(kill(running.pid, c.signal_number), 0);
  int status = 0;
  const CommandResult result = wait_for_command(running, status);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(result.exit_status, c.exit_status);

  const std::vector<std::string> lines = split_lines(read_file(output.string()));
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(lines.size() % kYears, 0u) << "last line: " << lines.back();
  const std::size_t runs = lines.size() / kYears;
  EXPECT_LT(runs, 100000u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string prefix =
        std::to_string(i / kYears + 1) + " " + std::to_string(i % kYears + 1) + " ";
    ASSERT_EQ(lines[i].rfind(prefix, 0), 0u) << "line " << i + 1 << ": " << lines[i];
  }
  EXPECT_EQ(summary_value(result.out, "status"), std::string("interrupted by ") + c.name);
  EXPECT_EQ(summary_value(result.out, "runs"), std::to_string(runs));
  EXPECT_THAT(result.err, HasSubstr(std::string("zentrel-batch: interrupted by ") + c.name +
                                    " after " + std::to_string(runs) + " of 100000 runs"));
}

INSTANTIATE_TEST_SUITE_P(Signals, FirstSignal,
                         ::testing::Values(SignalCase{"SIGINT", SIGINT, 130},
                                           SignalCase{"SIGTERM", SIGTERM, 143}),
                         [](const auto& info) { return std::string(info.param.name); });

// A signal the caller set to be ignored (a shell does so for SIGINT in a job it runs in the
// background) stays ignored: the batch runs to its end.
class IgnoredSignal : public ::testing::TestWithParam<SignalCase> {
 protected:
  void SetUp() override {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ASSERT_EQ(sigaction(GetParam().signal_number, &ignore, &before_), 0);
  }
  void TearDown() override { sigaction(GetParam().signal_number, &before_, nullptr); }

  struct sigaction before_ {};
  TempDir dir_;
  TempDir capture_;
};

TEST_P(IgnoredSignal, StaysIgnoredAndTheBatchCompletes) {
  const fs::path output = dir_.path() / "output.txt";
  // The ignored disposition passes through fork and exec to the command.
  const RunningCommand running = start_command(
      ZENTREL_BATCH_EXE, dir_.path(), {"--seed", "7", "--n-sim", "20000"}, {"LC_ALL=C"}, capture_);
  ASSERT_TRUE(wait_for_size(output, 4096)) << "the batch wrote no runs";
  ASSERT_EQ(kill(running.pid, GetParam().signal_number), 0);
  int status = 0;
  const CommandResult result = wait_for_command(running, status);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(summary_value(result.out, "status"), "completed");
  EXPECT_EQ(summary_value(result.out, "runs"), "20000");
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredSignal,
                         ::testing::Values(SignalCase{"SIGINT", SIGINT, 0},
                                           SignalCase{"SIGTERM", SIGTERM, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SecondSignal, EndsTheProcessAtOnceInTheMiddleOfALongRun) {
  TempDir dir;
  TempDir capture;
  const fs::path output = dir.path() / "output.txt";
  // One run of about three million agents that neither grow nor die out quickly: seconds long.
  const RunningCommand running =
      start_command(ZENTREL_BATCH_EXE, dir.path(),
                    {"--seed", "7", "--n-sim", "2", "--n-ini", "3000000", "--max-age", "1000",
                     "--smax", "0.999", "--alpha-s", "0", "--rmax", "0", "--quiet"},
                    {"LC_ALL=C"}, capture);
  ASSERT_TRUE(wait_for_size(output, 0)) << "the batch did not start";
  ASSERT_EQ(kill(running.pid, SIGINT), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(kill(running.pid, SIGTERM), 0);
  int status = 0;
  wait_for_command(running, status);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(fs::file_size(output), 0u) << "the first run had not finished";
}

}  // namespace
}  // namespace zentrel
