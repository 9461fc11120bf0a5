// zentrel-batch's pedigree file among the outputs: refused, as a usage error with nothing run or
// written, where it cannot be written or its options make no sense; a write that fails ends the
// batch naming the file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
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

struct RefusalCase {
  std::string name;
  std::vector<std::string> args;
  std::string message;
};

class PedigreeRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Bad pedigree options are usage errors: nothing is run, no file written.
TEST_P(PedigreeRefusals, EndWithStatus2AndNothingWritten) {
  const RefusalCase& c = GetParam();
  TempDir dir;
  std::vector<std::string> args = {"--seed", "1", "--quiet"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const CommandResult result = run_command(ZENTREL_BATCH_EXE, dir.path(), args);
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_THAT(result.err, HasSubstr(c.message));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a file was written";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PedigreeRefusals,
    ::testing::Values(
        RefusalCase{"the_results_file",
                    {"--pedigree", "output.txt"},
                    "--pedigree output.txt: the same file as --output output.txt"},
        RefusalCase{"a_missing_folder", {"--pedigree", "no/p.csv"}, "--pedigree no/p.csv"},
        RefusalCase{"runs_alone", {"--pedigree-runs", "2"}, "--pedigree-runs needs --pedigree"},
        RefusalCase{"no_runs",
                    {"--pedigree", "p.csv", "--pedigree-runs", "0"},
                    "--pedigree-runs needs a whole number"},
        RefusalCase{"an_empty_name", {"--pedigree", ""}, "--pedigree needs a file name"}),
    [](const auto& info) { return info.param.name; });

// A write that fails ends the batch with status 1 and the file's name; the file keeps whole rows.
TEST(PedigreeFile, AFailedWriteEndsTheBatchNamingTheFile) {
  TempDir dir;
  // A thousand founders alone make more than 8 KB of rows.
  const CommandResult result = run_command(
      "/bin/sh", dir.path(),
      {"-c", "ulimit -f 8 && exec \"$0\" \"$@\"", ZENTREL_BATCH_EXE, "--seed", "1", "--n-ini",
       "1000", "--years", "10", "--n-sim", "1", "--quiet", "--pedigree", "p.csv"});
  EXPECT_EQ(result.exit_status, 1) << result.err;
  EXPECT_THAT(result.err, HasSubstr("p.csv: File too large"));
  const std::string text = read_file(dir.file("p.csv"));
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text, "run,id,sex,mother,father,year_of_birth,year_of_death,F\n")
      << "the run's rows are taken back whole";
}

}  // namespace
}  // namespace zentrel
