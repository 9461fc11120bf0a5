// Harvest and supplement years against the runs' horizon: a year the text allows (up to 1000)
// but past the batch's horizon is refused before anything runs, by zentrel-batch and by a
// study's set alike; years within the horizon run.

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
using testing::run_command;
using testing::TempDir;

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

struct YearsCase {
  std::vector<std::string> args;
  const char* message;  // "" when the batch runs
};

const YearsCase kCases[] = {
    {{"--years", "120", "--harvest-years", "150", "--harvest-females", "1"},
     "--harvest-years 150 is past the runs' 120 years (--years 120)"},
    // The first year past the horizon is named, wherever it is in the list.
    {{"--years", "30", "--harvest-years", "5,20-60/10", "--harvest-males", "2"},
     "--harvest-years 40 is past the runs' 30 years (--years 30)"},
    {{"--supplement-years", "101", "--supplement-females", "3"},
     "--supplement-years 101 is past the runs' 100 years (--years 100)"},
    {{"--years", "999", "--supplement-years", "1000", "--supplement-males", "1"},
     "--supplement-years 1000 is past the runs' 999 years (--years 999)"},
    // Years without animals change nothing, but no run would reach them: refused all the same.
    {{"--years", "50", "--harvest-years", "60"},
     "--harvest-years 60 is past the runs' 50 years (--years 50)"},
    // The last year of the horizon is a run's own.
    {{"--years", "120", "--harvest-years", "120", "--harvest-females", "1"}, ""},
    {{"--years", "1000", "--supplement-years", "1000", "--supplement-females", "1"}, ""},
    // Steps reach 10 and 25, not the range's end 30: the years reached count.
    {{"--years", "25", "--harvest-years", "10-30/15", "--harvest-females", "1"}, ""},
    {{"--years", "24", "--harvest-years", "10-30/15", "--harvest-females", "1"},
     "--harvest-years 25 is past the runs' 24 years (--years 24)"},
};

TEST(HorizonYears, AYearPastTheHorizonIsRefusedBeforeAnythingRuns) {
  for (const char* program : {ZENTREL_BATCH_EXE, ZENTREL_STUDY_EXE}) {
    for (const YearsCase& c : kCases) {
      SCOPED_TRACE(std::string(program) + " " + c.args[1] + " " + c.args[3]);
      TempDir dir;
      const CommandResult result = run_command(
          program, dir.path(), with(c.args, {"--n-ini", "8", "--n-sim", "2", "--seed", "1"}));
      if (*c.message == '\0') {
        EXPECT_EQ(result.exit_status, 0) << result.err;
        continue;
      }
      EXPECT_EQ(result.exit_status, 2);
      EXPECT_THAT(result.err, HasSubstr(c.message));
      EXPECT_TRUE(result.out.empty()) << result.out;
      EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a file was written";
    }
  }
}

// A study whose second set's horizon is shorter than its harvest years is refused, naming the
// set; one whose every set reaches them runs.
TEST(HorizonYears, AStudysSetPastItsOwnHorizonIsRefused) {
  const std::vector<std::string> harvest = {"--harvest-years",
                                            "50",
                                            "--harvest-females",
                                            "1",
                                            "--n-ini",
                                            "8",
                                            "--n-sim",
                                            "2",
                                            "--seed",
                                            "1",
                                            "--quiet"};
  TempDir dir;
  const CommandResult refused =
      run_command(ZENTREL_STUDY_EXE, dir.path(), with(harvest, {"--years", "60,40"}));
  EXPECT_EQ(refused.exit_status, 2);
  EXPECT_THAT(refused.err,
              HasSubstr("set 2: --harvest-years 50 is past the runs' 40 years (--years 40)"));
  EXPECT_TRUE(refused.out.empty()) << refused.out;
  const CommandResult runs =
      run_command(ZENTREL_STUDY_EXE, dir.path(), with(harvest, {"--years", "60,50"}));
  EXPECT_EQ(runs.exit_status, 0) << runs.err;
}

}  // namespace
}  // namespace zentrel
