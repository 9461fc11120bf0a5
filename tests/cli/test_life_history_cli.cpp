// zentrel-batch with a species' own life history: a carrying capacity shows in every line of the
// results file.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using zentrel::testing::CommandResult;
using zentrel::testing::read_file;
using zentrel::testing::run_command;
using zentrel::testing::TempDir;

class LifeHistoryCommand : public ::testing::Test {
 protected:
  CommandResult run(std::vector<std::string> args) {
    return run_command(ZENTREL_BATCH_EXE, dir_.path(), args, {"LC_ALL=C"});
  }
  std::string results() const { return read_file(dir_.file("output.txt")); }

  TempDir dir_;
};

// Without density dependence a population of 30 grows past 60 within a few years; with --k 60
// no run's line in the results file shows more than 60, and every run ends at 60 exactly.
TEST_F(LifeHistoryCommand, CarryingCapacityCapsEveryLineOfTheResultsFile) {
  const CommandResult result =
      run({"--seed", "4", "--n-sim", "5", "--quiet", "--smax", "0.99", "--alpha-s", "0", "--rmax",
           "0.9", "--alpha-r", "0", "--k", "60"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  std::istringstream lines(results());
  std::string line;
  int run_lines = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("avg", 0) == 0) continue;
    int run_number = 0;
    int year = 0;
    long size = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %ld", &run_number, &year, &size), 3) << line;
    EXPECT_LE(size, 60) << line;
    if (year == 100) {
      EXPECT_EQ(size, 60) << line;
    }
    ++run_lines;
  }
  EXPECT_EQ(run_lines, 5 * 100);
}

}  // namespace
}  // namespace zentrel
