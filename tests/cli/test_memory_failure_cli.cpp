// The commands when memory runs out: under an address-space limit (`ulimit -v`), where every
// allocation and thread may fail, and in a memory cgroup of their own, where the kernel would kill
// the process for its pages. Either way the command ends within its time with status 1 and "Out
// of memory" (on standard error, or as the status of the failed sets' rows), its table holding
// whole rows only: never a hang, an abort, another message or the kernel's killer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/sanitizer.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::CommandResult;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

// Runs `program` with `args` in `dir` after `setup` (shell words), under a timeout: a hang ends
// with timeout's status 124 (137 when it ignores SIGTERM) instead of hanging the test.
CommandResult run_within(const std::string& setup, const std::string& program, const TempDir& dir,
                         std::vector<std::string> args) {
  args.insert(args.begin(), {"-c", setup + " && exec timeout -k 5 60 \"$0\" \"$@\"", program});
  return run_command("/bin/sh", dir.path(), args);
}

std::string limit_words(int kibibytes) {
  return "ulimit -v " + std::to_string(kibibytes);
}

// The lowest address-space limit, in steps of 5000 KiB, under which the command starts at all:
// below it the loader cannot map the command's libraries. None when not found up to 1 GB.
std::optional<int> lowest_limit_that_starts(const std::string& program) {
  TempDir dir;
  for (int limit = 20'000; limit <= 1'000'000; limit += 5'000)
    if (run_within(limit_words(limit), program, dir, {"--version"}).exit_status == 0) return limit;
  return std::nullopt;
}

// The fields of each row of a CSV table without quoted fields; the header first.
std::vector<std::vector<std::string>> csv_rows(const std::string& table) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

// Checks that `table` holds a header and whole rows, and returns how many of them failed with
// "Out of memory".
int out_of_memory_rows(const std::string& table, const std::string& context) {
  EXPECT_FALSE(table.empty()) << context;
  if (table.empty()) return 0;
  EXPECT_EQ(table.back(), '\n') << context << ": the table ends in the middle of a row";
  const auto rows = csv_rows(table);
  const auto& header = rows.front();
  const auto status = std::find(header.begin(), header.end(), "status") - header.begin();
  int failed = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    EXPECT_EQ(rows[r].size(), header.size()) << context << ", row " << r;
    if (rows[r].size() != header.size()) continue;
    const std::string& text = rows[r][static_cast<std::size_t>(status)];
    EXPECT_TRUE(text == "ok" || text == "Out of memory")
        << context << ", row " << r << ": " << text;
    failed += text == "Out of memory" ? 1 : 0;
  }
  return failed;
}

class MemoryFailureCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing::kAddressSanitizer)
      GTEST_SKIP() << "the address sanitizer maps its shadow memory past any such limit; the "
                      "plain build runs this";
    const std::optional<int> lowest = lowest_limit_that_starts(ZENTREL_STUDY_EXE);
    if (!lowest) GTEST_SKIP() << "zentrel-study does not start under any address-space limit";
    lowest_ = *lowest;
  }
  int lowest_ = 0;
};

// Two sets on three threads, from the least room in which the command starts up to well past
// what it needs: at each limit, a completed study or "Out of memory", and at the lowest ones the
// latter (once the population's reservation retried for ever).
TEST_F(MemoryFailureCli, AStudyUnderAnAddressLimitEndsOutOfMemoryWithWholeRows) {
  int failures = 0;
  for (int limit = lowest_; limit <= lowest_ + 60'000; limit += 5'000) {
    TempDir dir;
    const std::string context = limit_words(limit);
    const CommandResult result = run_within(context, ZENTREL_STUDY_EXE, dir,
                                            {"--seed", "1", "--n-ini", "10,20", "--n-sim", "10",
                                             "--csv", "t.csv", "--jobs", "3", "--quiet"});
    if (result.exit_status == 0) {
      EXPECT_EQ(result.err, "") << context;
      EXPECT_EQ(out_of_memory_rows(read_file(dir.file("t.csv")), context), 0);
      continue;
    }
    ++failures;
    ASSERT_EQ(result.exit_status, 1) << context << ": " << result.err;
    const int failed_rows = out_of_memory_rows(read_file(dir.file("t.csv")), context);
    if (result.err.empty())
      EXPECT_GT(failed_rows, 0) << context << ": status 1 without a word";
    else
      EXPECT_EQ(result.err, "zentrel-study: Out of memory.\n") << context;
  }
  EXPECT_GT(failures, 0) << "no limit from " << lowest_ << " KiB up made the study run out";
}

// The search's blocks under the same limits: its report, or "Out of memory" (once an abort when
// measuring a block failed and its handler failed again).
TEST_F(MemoryFailureCli, AnMvpSearchUnderAnAddressLimitEndsOutOfMemory) {
  int failures = 0;
  for (int limit = lowest_; limit <= lowest_ + 60'000; limit += 5'000) {
    TempDir dir;
    const std::string context = limit_words(limit);
    const CommandResult result = run_within(context, ZENTREL_STUDY_EXE, dir,
                                            {"mvp", "--seed", "1", "--max-n", "8", "--n-sim", "50",
                                             "--max-runs", "100", "--jobs", "1", "--quiet"});
    if (result.exit_status == 0) {
      EXPECT_EQ(result.err, "") << context;
      EXPECT_THAT(result.out, ::testing::HasSubstr("n_ini  verdict")) << context;
      continue;
    }
    ++failures;
    ASSERT_EQ(result.exit_status, 1) << context << ": " << result.err;
    EXPECT_THAT(result.err, ::testing::AnyOf("zentrel-study mvp: Out of memory.\n",
                                             "zentrel-study mvp: a block ended with an error: Out "
                                             "of memory.\n"))
        << context;
  }
  EXPECT_GT(failures, 0) << "no limit from " << lowest_ << " KiB up made the search run out";
}

// One batch under the same limits: its results, or zentrel-batch's own "Out of memory." with the
// lines of the runs completed before it (once the population's reservation retried for ever).
TEST_F(MemoryFailureCli, ABatchUnderAnAddressLimitEndsOutOfMemoryWithWholeLines) {
  const std::optional<int> lowest = lowest_limit_that_starts(ZENTREL_BATCH_EXE);
  ASSERT_TRUE(lowest.has_value());
  for (int limit = *lowest; limit <= *lowest + 30'000; limit += 5'000) {
    TempDir dir;
    const std::string context = limit_words(limit);
    const CommandResult result =
        run_within(context, ZENTREL_BATCH_EXE, dir,
                   {"--seed", "1", "--n-sim", "20", "--quiet", "--output", "o.txt"});
    const std::string results = read_file(dir.file("o.txt"));
    EXPECT_TRUE(results.empty() || results.ends_with("\r\n")) << context << ": a line cut short";
    if (result.exit_status == 0) {
      EXPECT_EQ(result.err, "") << context;
      continue;
    }
    ASSERT_EQ(result.exit_status, 1) << context << ": " << result.err;
    EXPECT_EQ(result.err, "zentrel-batch: Out of memory.\n") << context;
  }
}

}  // namespace
}  // namespace zentrel
