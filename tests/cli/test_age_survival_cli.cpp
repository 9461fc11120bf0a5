// Survival by age and sex through the commands: lists at SMAX everywhere run the batch of no
// list byte for byte, a list that lowers the old animals' survival shows in the runs, bad lists
// are refused naming their option, and a study takes alternatives separated by ';'.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/csv_table.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using ::testing::HasSubstr;
using testing::parse_csv;
using testing::read_file;
using testing::run_command;
using ::testing::StartsWith;
using testing::TempDir;

class AgeSurvivalCommand : public ::testing::Test {
 protected:
  CommandResult run(std::vector<std::string> args) {
    return run_command(ZENTREL_BATCH_EXE, dir_.path(), args, {"LC_ALL=C"});
  }
  std::string results() const { return read_file(dir_.file("output.txt")); }
  bool results_exist() const { return fs::exists(dir_.file("output.txt")); }

  TempDir dir_;
};

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// Every class at SMAX is the model's survival: the same draws, the same results file, with the
// year's variation and catastrophes too (each class then varies exactly as SMAX does).
TEST_F(AgeSurvivalCommand, ListsAtSmaxEverywhereGiveTheBytesOfNoList) {
  const std::vector<std::vector<std::string>> scenarios = {
      {},
      {"--ev-smax", "0.05", "--ev-rmax", "0.05", "--ev-correlation", "0.4"},
      {"--catastrophe-p", "0.3", "--catastrophe-s", "0.6"},
      {"--ev-smax", "0.05", "--catastrophe-p", "0.2", "--catastrophe-s", "0.5"},
  };
  for (const auto& scenario : scenarios) {
    SCOPED_TRACE(::testing::PrintToString(scenario));
    const auto base =
        joined({"--seed", "31", "--n-sim", "20", "--smax", "0.85", "--quiet"}, scenario);
    ASSERT_EQ(run(base).exit_status, 0);
    const std::string plain = results();
    for (const std::vector<std::string>& lists :
         {std::vector<std::string>{"--smax-females", "0.85,0.85,0.85", "--smax-males", "0.85"},
          std::vector<std::string>{"--smax-males", "0.85,0.85"}}) {
      const CommandResult listed = run(joined(base, lists));
      ASSERT_EQ(listed.exit_status, 0) << listed.err;
      EXPECT_EQ(results(), plain);
    }
  }
}

// Without births every animal ages one year a year; with survival 1 until age 2 and 0 from age 3
// on, nobody of the founders (ages 0 to 9) is alive after year 4, whatever the draws: one of age 0
// at the start is 3 after year 3, and dies in year 4.
TEST_F(AgeSurvivalCommand, ZeroSurvivalFromAnAgeEndsEveryRunByTheory) {
  const CommandResult result =
      run({"--seed", "5", "--n-sim", "4", "--n-ini", "200", "--rmax", "0", "--smax", "0.9",
           "--alpha-s", "0", "--smax-females", "1,1,1,0", "--smax-males", "1,1,1,0", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  std::istringstream lines(results());
  std::string line;
  int checked = 0;
  while (std::getline(lines, line)) {
    int run_number = 0;
    int year = 0;
    long size = -1;
    if (std::sscanf(line.c_str(), "%d %d %ld", &run_number, &year, &size) != 3) continue;
    if (year <= 3) {
      EXPECT_GT(size, 0) << line;  // the founders of age 0 are alive
    } else {
      EXPECT_EQ(size, 0) << line;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 4 * 100);
}

TEST_F(AgeSurvivalCommand, BadListsAreRefusedNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* option;
  };
  const Case cases[] = {
      {{"--smax-females", "0.5,,0.9"}, "--smax-females"},
      {{"--smax-males", "0.5,"}, "--smax-males"},
      {{"--smax-males", "0.5,high"}, "--smax-males"},
      {{"--smax-females", "1.5"}, "--smax-females"},
      {{"--smax-females", "0.5,-0.1"}, "--smax-females"},
      // Classes whose Beta cannot have SMAX's coefficient of variation, 0.1 / 0.5: a standard
      // deviation of 0.198 has a variance above 0.99 x 0.01, and a mean of 1 has no spread.
      {{"--smax", "0.5", "--ev-smax", "0.1", "--smax-males", "0.5,0.99"},
       "--smax-males 0.99 (age 1) cannot vary by --ev-smax 0.1"},
      {{"--smax", "0.5", "--ev-smax", "0.1", "--smax-females", "0.9,0.95,1"},
       "--smax-females 1 (age 2) cannot vary by --ev-smax 0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const CommandResult result = run(c.args);
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, StartsWith(std::string("zentrel-batch: ") + c.option));
    EXPECT_FALSE(results_exist());
  }
}

// A study's alternatives are separated by ';', each list keeping its commas, and its rows give
// each set's list as typed.
TEST(AgeSurvivalStudy, AlternativesSeparatedBySemicolons) {
  TempDir dir;
  const CommandResult result =
      run_command(ZENTREL_STUDY_EXE, dir.path(),
                  {"--seed", "8", "--n-sim", "10", "--smax-females", "0.5,0.8,0.9;0.7", "--rmax",
                   "0.4,0.5", "--csv", "t.csv", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const auto rows = parse_csv(read_file(dir.file("t.csv")));
  ASSERT_EQ(rows.size(), 4u);
  // The nine vary slowest, the scenario's lists inside them.
  const char* expected[] = {"0.5,0.8,0.9", "0.7", "0.5,0.8,0.9", "0.7"};
  for (std::size_t s = 0; s < rows.size(); ++s) {
    EXPECT_EQ(rows[s].at("smax_females"), expected[s]) << s;
    EXPECT_EQ(rows[s].at("smax_males"), "") << s;
  }
}

}  // namespace
}  // namespace zentrel
