// The horizon --years Y on the command line: the results file, the summary, the study's rows and
// curves follow it; the default horizon gives the bytes it always gave; a horizon out of range or
// shorter than a criterion's window is refused before anything runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/csv_table.h"
#include "tests/support/json_output.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::CommandResult;
using testing::CsvRow;
using ::testing::HasSubstr;
using testing::json_at;
using testing::parse_csv;
using testing::parse_json;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

struct RunLine {
  int run = 0;
  int year = 0;
  long size = 0;
};

// The run lines of a results file, in their order; the average lines counted apart.
std::vector<RunLine> run_lines(const std::string& results, int* averages) {
  std::vector<RunLine> lines;
  std::istringstream in(results);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("avg", 0) == 0) {
      ++*averages;
      continue;
    }
    RunLine read;
    std::istringstream(line) >> read.run >> read.year >> read.size;
    lines.push_back(read);
  }
  return lines;
}

// A population that dies out often within a few decades.
const std::vector<std::string> kSmall = {"--n-ini", "6", "--n-sim", "40", "--seed", "3"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(HorizonCli, ThirtyYearsGiveThirtyLinesPerRunAndASummaryAfterYearThirty) {
  TempDir dir;
  const CommandResult result =
      run_command(ZENTREL_BATCH_EXE, dir.path(), with(kSmall, {"--years", "30", "--json"}));
  ASSERT_EQ(result.exit_status, 0) << result.err;
  int averages = 0;
  const std::vector<RunLine> lines = run_lines(read_file(dir.file("output.txt")), &averages);
  ASSERT_EQ(lines.size(), 40u * 30u);
  EXPECT_EQ(averages, 30);
  double final_sum = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].run, static_cast<int>(i / 30) + 1) << i;
    EXPECT_EQ(lines[i].year, static_cast<int>(i % 30) + 1) << i;
    if (lines[i].year == 30) final_sum += static_cast<double>(lines[i].size);
  }
  const auto summary = parse_json(result.out);
  EXPECT_EQ(json_at(summary, "/years").get<int>(), 30);
  const double mean = json_at(summary, "/mean_final_size").get<double>();
  EXPECT_NEAR(mean, final_sum / 40.0, 1e-12);
  // Every animal is female or male: the sexes' means add up to the mean size.
  EXPECT_NEAR(json_at(summary, "/mean_final_females").get<double>() +
                  json_at(summary, "/mean_final_males").get<double>(),
              mean, 1e-9);

  const CommandResult text =
      run_command(ZENTREL_BATCH_EXE, dir.path(), with(kSmall, {"--years", "30"}));
  ASSERT_EQ(text.exit_status, 0) << text.err;
  EXPECT_THAT(text.out, HasSubstr("mean size after year 30 "));
  EXPECT_THAT(text.out, HasSubstr("mean final females"));
}

TEST(HorizonCli, AHundredYearsGiveTheGoldenBytes) {
  TempDir dir;
  const CommandResult result =
      run_command(ZENTREL_BATCH_EXE, dir.path(), {"--seed", "12345", "--years", "100", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(read_file(dir.file("output.txt")),
            read_file(std::filesystem::path(ZENTREL_TEST_DATA) / "golden" / "default_seed_12345" /
                      "output.txt"));
}

// No births, no deaths (survival 1, no animal reaches MAX_AGE): every run keeps its N_INI animals,
// so the mean final size is N_INI and the sexes' means add up to it exactly.
TEST(HorizonCli, WithoutBirthsOrDeathsTheSexesKeepTheStartingCount) {
  TempDir dir;
  const CommandResult result =
      run_command(ZENTREL_BATCH_EXE, dir.path(),
                  {"--n-ini", "25", "--n-sim", "8", "--seed", "5", "--rmax", "0", "--smax", "1",
                   "--alpha-s", "0", "--max-age", "200", "--years", "60", "--json"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  int averages = 0;
  for (const RunLine& line : run_lines(read_file(dir.file("output.txt")), &averages))
    EXPECT_EQ(line.size, 25) << line.run << " " << line.year;
  const auto summary = parse_json(result.out);
  EXPECT_EQ(json_at(summary, "/mean_final_size").get<double>(), 25.0);
  const double females = json_at(summary, "/mean_final_females").get<double>();
  const double males = json_at(summary, "/mean_final_males").get<double>();
  EXPECT_EQ(females + males, 25.0);
  // Eight runs: each mean is a whole count over 8.
  EXPECT_EQ(females * 8, static_cast<double>(static_cast<long>(females * 8)));
  EXPECT_GT(females, 0.0);
  EXPECT_GT(males, 0.0);
}

TEST(HorizonCli, AHorizonOutOfRangeIsRefusedNamingTheOption) {
  for (const char* program : {ZENTREL_BATCH_EXE, ZENTREL_STUDY_EXE}) {
    for (const char* years : {"0", "1001", "-5", "ten", ""}) {
      TempDir dir;
      const CommandResult result = run_command(program, dir.path(), {"--years", years});
      EXPECT_EQ(result.exit_status, 2) << program << " " << years;
      EXPECT_THAT(result.err, HasSubstr("--years needs a whole number of years from 1 to 1000"))
          << years;
      EXPECT_TRUE(result.out.empty()) << result.out;
      EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << program << " " << years;
    }
  }
  TempDir dir;
  const CommandResult longest =
      run_command(ZENTREL_BATCH_EXE, dir.path(), {"--years", "1000", "--n-sim", "1", "--quiet"});
  EXPECT_EQ(longest.exit_status, 0) << longest.err;
}

TEST(HorizonCli, ACriterionWindowPastTheHorizonIsRefused) {
  const struct {
    std::vector<std::string> args;
    const char* message;  // empty: accepted
  } cases[] = {
      {{"--years", "30", "--criterion"},
       "--criterion: the 100 years' window ends past the runs' 30 years (--years 30)"},
      {{"--years", "60", "--generation-length", "10"},
       "--generation-length 10: the 100 years' window ends past the runs' 60 years"},
      {{"--years", "120", "--generation-length", "25"},
       "--generation-length 25: five generations end in year 125, past the runs' 120 years"},
      {{"--years", "200", "--generation-length", "25"}, ""},
      {{"--years", "100", "--criterion"}, ""},
  };
  for (const char* program : {ZENTREL_BATCH_EXE, ZENTREL_STUDY_EXE}) {
    for (const auto& c : cases) {
      TempDir dir;
      const CommandResult result =
          run_command(program, dir.path(), with(with(c.args, {"--n-sim", "2"}), {"--seed", "1"}));
      if (*c.message == '\0') {
        EXPECT_EQ(result.exit_status, 0) << program << " " << c.args[1] << result.err;
        continue;
      }
      EXPECT_EQ(result.exit_status, 2) << program << " " << c.args[1];
      EXPECT_THAT(result.err, HasSubstr(c.message)) << program;
      EXPECT_TRUE(result.out.empty()) << result.out;
    }
  }
}

// A study of two horizons: each set's curves end at its own last year, no extinction year passes
// it, and each row's sexes add up to its mean final size.
TEST(HorizonCli, AStudysSetsFollowTheirOwnHorizons) {
  TempDir dir;
  const CommandResult result =
      run_command(ZENTREL_STUDY_EXE, dir.path(),
                  with(kSmall, {"--years", "15,45", "--quiet", "--curves", "curves.csv"}));
  ASSERT_EQ(result.exit_status, 0) << result.err;
  std::vector<std::string> header;
  const std::vector<CsvRow> rows = parse_csv(result.out, &header);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(std::count(header.begin(), header.end(), "years"), 1);
  // The horizon alone adds no force's columns.
  EXPECT_EQ(std::count(header.begin(), header.end(), "ev_smax"), 0);
  const int horizons[] = {15, 45};
  for (std::size_t s = 0; s < rows.size(); ++s) {
    EXPECT_EQ(rows[s].at("years"), std::to_string(horizons[s]));
    // Some runs die out in either horizon (seed 3), none past its last year.
    ASSERT_FALSE(rows[s].at("years_to_extinction_median_if_extinct").empty());
    EXPECT_LE(std::stod(rows[s].at("years_to_extinction_median_if_extinct")), horizons[s]);
    EXPECT_LE(std::stod(rows[s].at("years_to_extinction_mean_if_extinct")), horizons[s]);
    EXPECT_NEAR(
        std::stod(rows[s].at("mean_final_females")) + std::stod(rows[s].at("mean_final_males")),
        std::stod(rows[s].at("final_mean")), 1e-9);
  }
  const std::vector<CsvRow> curves = parse_csv(read_file(dir.file("curves.csv")));
  ASSERT_EQ(curves.size(), 16u + 46u);  // years 0 to 15, then 0 to 45
  EXPECT_EQ(curves[15].at("year"), "15");
  EXPECT_EQ(curves[16].at("year"), "0");
  EXPECT_EQ(curves.back().at("year"), "45");
  // The risk by the last year is the row's.
  EXPECT_EQ(curves[15].at("p_extinct_by"), rows[0].at("p_extinct"));
  EXPECT_EQ(curves.back().at("p_extinct_by"), rows[1].at("p_extinct"));
}

// The same study in three shards merges to the bytes of the study run whole.
TEST(HorizonCli, ShardsOfTwoHorizonsMergeToTheWholeStudy) {
  TempDir dir;
  const std::vector<std::string> study = with(kSmall, {"--years", "15,45", "--n-ini", "4,8"});
  const CommandResult whole =
      run_command(ZENTREL_STUDY_EXE, dir.path(), with(study, {"--quiet", "--csv", "whole.csv"}));
  ASSERT_EQ(whole.exit_status, 0) << whole.err;
  std::vector<std::string> merge = {"merge", "--csv", "merged.csv"};
  for (int k = 1; k <= 3; ++k) {
    const std::string file = "shard-" + std::to_string(k);
    const CommandResult shard = run_command(
        ZENTREL_STUDY_EXE, dir.path(),
        with(study, {"--quiet", "--shard", std::to_string(k) + "/3", "--shard-file", file}));
    ASSERT_EQ(shard.exit_status, 0) << shard.err;
    merge.push_back(file);
  }
  const CommandResult merged = run_command(ZENTREL_STUDY_EXE, dir.path(), merge);
  ASSERT_EQ(merged.exit_status, 0) << merged.err;
  EXPECT_EQ(read_file(dir.file("merged.csv")), read_file(dir.file("whole.csv")));
}

}  // namespace
}  // namespace zentrel
