// The commands under a file-size limit (`ulimit -f`), the way a full disk looks to them: the write
// past the limit fails, and the command says so and ends with status 1, rather than the signal
// the limit sends ending it in the middle of a row. The study's table then holds whole rows only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::CommandResult;
using ::testing::HasSubstr;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

// Runs `program` with `args` under a file-size limit of 8 of the shell's blocks (4 or 8 KB).
CommandResult run_limited(const std::string& program, const TempDir& dir,
                          std::vector<std::string> args) {
  args.insert(args.begin(), {"-c", "ulimit -f 8 && exec \"$0\" \"$@\"", program});
  return run_command("/bin/sh", dir.path(), args);
}

TEST(FileSizeLimit, TheStudyTableKeepsWholeRowsAndTheStudyFails) {
  TempDir dir;
  // 200 sets: a table of far more than 8 KB.
  const CommandResult result = run_limited(ZENTREL_STUDY_EXE, dir,
                                           {"--rmax", "0.5:2.49:0.01", "--n-sim", "3", "--seed",
                                            "1", "--jobs", "1", "--quiet", "--csv", "t.csv"});
  EXPECT_EQ(result.exit_status, 1) << result.err;
  EXPECT_THAT(result.err, HasSubstr("cannot write to t.csv: File too large"));

  const std::string table = read_file(dir.file("t.csv"));
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table.back(), '\n') << "the table ends in the middle of a row";
  std::istringstream lines(table);
  std::string header;
  std::getline(lines, header);
  const auto fields = [](const std::string& line) {
    return std::count(line.begin(), line.end(), ',') + 1;
  };
  int rows = 0;
  for (std::string line; std::getline(lines, line); ++rows)
    EXPECT_EQ(fields(line), fields(header)) << "row " << rows + 1 << ": " << line;
  EXPECT_GT(rows, 0);
  EXPECT_LT(rows, 200);
}

// The results file reports a full disk in its own words.
TEST(FileSizeLimit, TheBatchReportsTheFailedWriteOfItsResultsFile) {
  TempDir dir;
  // 100 runs of 100 lines: about 150 KB.
  const CommandResult result =
      run_limited(ZENTREL_BATCH_EXE, dir, {"--seed", "1", "--n-sim", "100", "--quiet"});
  EXPECT_EQ(result.exit_status, 1) << result.err;
  EXPECT_THAT(result.err, HasSubstr("zentrel-batch: Disk Full."));
}

}  // namespace
}  // namespace zentrel
