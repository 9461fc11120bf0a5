// zentrel-batch and zentrel-study with --initial-ages: a file's counts become N_INI, bad files
// and a file an output would replace are refused before anything is written, and the summary
// gives the projection's stable distribution.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/json_output.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using zentrel::testing::CommandResult;
using zentrel::testing::json;
using zentrel::testing::json_at;
using zentrel::testing::parse_json;
using zentrel::testing::read_file;
using zentrel::testing::run_command;
using zentrel::testing::TempDir;

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) out.push_back(field);
  return out;
}

// Each row's field in the column named `name`.
std::vector<std::string> column_values(const std::string& table, const std::string& name) {
  std::stringstream lines(table);
  std::string line;
  std::getline(lines, line);
  const std::vector<std::string> header = fields(line);
  const auto column = std::find(header.begin(), header.end(), name) - header.begin();
  std::vector<std::string> values;
  while (std::getline(lines, line)) values.push_back(fields(line).at(column));
  return values;
}

class InitialAgesCommand : public ::testing::Test {
 protected:
  CommandResult batch(std::vector<std::string> args) {
    return run_command(ZENTREL_BATCH_EXE, dir_.path(), args, {"LC_ALL=C"});
  }
  CommandResult study(std::vector<std::string> args) {
    return run_command(ZENTREL_STUDY_EXE, dir_.path(), args, {"LC_ALL=C"});
  }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(dir_.file(name)) << content;
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir_.file(name)); }

  TempDir dir_;
};

TEST_F(InitialAgesCommand, AFilesSumIsTheBatchsAndTheSetsNIni) {
  write("ages.csv", "age,females,males\n3,10,1\n");
  const CommandResult result =
      batch({"--seed", "3", "--n-sim", "2", "--quiet", "--json", "--initial-ages", "ages.csv"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const json summary = parse_json(result.out);
  EXPECT_EQ(json_at(summary, "/parameters/n_ini"), 11);
  EXPECT_EQ(json_at(summary, "/scenario/initial_ages"), "ages.csv");

  const CommandResult rows = study({"--seed", "3", "--n-sim", "2", "--quiet", "--initial-ages",
                                    "ages.csv;uniform", "--csv", "rows.csv"});
  ASSERT_EQ(rows.exit_status, 0) << rows.err;
  // The set of the file has its 11 animals; the other the N_INI typed (30 by default).
  EXPECT_EQ(column_values(read_file(dir_.file("rows.csv")), "n_ini"),
            (std::vector<std::string>{"11", "30"}));
}

// From 10 mature females and 1 mature male that all survive and all may breed, the first year's
// litters are the mating system's: every female under any, one under polygyny:1, four under
// polygyny:4. Each litter is one young, so the size after year 1 is 11 plus the litters.
TEST_F(InitialAgesCommand, TheFirstYearsLittersAreTheMatingSystems) {
  write("ages.csv", "age,females,males\n4,10,1\n");
  for (const auto& [mating, litters] :
       {std::pair{"any", 10}, std::pair{"polygyny:1", 1}, std::pair{"polygyny:4", 4}}) {
    const CommandResult result = batch({"--seed", "5", "--n-sim", "1", "--years", "1", "--quiet",
                                        "--smax", "1", "--rmax", "1", "--alpha-s", "0", "--alpha-r",
                                        "0", "--initial-ages", "ages.csv", "--mating", mating});
    ASSERT_EQ(result.exit_status, 0) << result.err;
    std::stringstream lines(read_file(dir_.file("output.txt")));
    std::string first;
    std::getline(lines, first);
    EXPECT_EQ(first, "1 1 " + std::to_string(11 + litters) + "\r") << mating;  // CR LF lines
  }
}

struct Refusal {
  const char* name;
  const char* content;  // of ages.csv; null: no such file
  const char* words;    // the start of the message after the command's name
};

const Refusal kRefusals[] = {
    {"NoFile", nullptr, "--initial-ages ages.csv: cannot be read"},
    {"BadHeader", "age;females;males\n3;1;1\n", "--initial-ages ages.csv:1:1: the header"},
    {"BadCount", "age,females,males\n3,ten,1\n", "--initial-ages ages.csv:2:3: the number"},
    {"PastMaxAge", "age,females,males\n3,1,1\n11,1,0\n",
     "--initial-ages ages.csv: age 11 is above MAX_AGE (10)"},
};

class InitialAgesRefusal : public InitialAgesCommand,
                           public ::testing::WithParamInterface<Refusal> {};

// Exit status 2, the file and place named, and no results file.
TEST_P(InitialAgesRefusal, NothingIsRunOrWritten) {
  if (GetParam().content != nullptr) write("ages.csv", GetParam().content);
  const CommandResult result = batch({"--n-sim", "2", "--quiet", "--initial-ages", "ages.csv"});
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_EQ(result.err.find(std::string("zentrel-batch: ") + GetParam().words), 0u) << result.err;
  EXPECT_FALSE(exists("output.txt"));
}

INSTANTIATE_TEST_SUITE_P(Cases, InitialAgesRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return info.param.name; });

TEST_F(InitialAgesCommand, AnOutputMayNotReplaceTheStartingFile) {
  const std::string ages = "age,females,males\n3,5,5\n";
  write("ages.csv", ages);
  const CommandResult result =
      batch({"--n-sim", "2", "--quiet", "--initial-ages", "ages.csv", "--output", "ages.csv"});
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_NE(result.err.find("--initial-ages ages.csv"), std::string::npos) << result.err;
  EXPECT_EQ(read_file(dir_.file("ages.csv")), ages);

  const CommandResult rows =
      study({"--n-sim", "2", "--quiet", "--initial-ages", "stable;ages.csv", "--csv", "ages.csv"});
  EXPECT_EQ(rows.exit_status, 2);
  EXPECT_EQ(read_file(dir_.file("ages.csv")), ages);

  const CommandResult shard = study({"--n-sim", "2", "--quiet", "--seed", "5", "--initial-ages",
                                     "ages.csv", "--shard", "1/2", "--shard-file", "ages.csv"});
  EXPECT_EQ(shard.exit_status, 2);
  EXPECT_NE(shard.err.find("the same file as --initial-ages ages.csv"), std::string::npos)
      << shard.err;
  EXPECT_EQ(read_file(dir_.file("ages.csv")), ages);
}

// The search varies N_INI, which a file's counts fix.
TEST_F(InitialAgesCommand, TheSearchRefusesAFile) {
  write("ages.csv", "age,females,males\n3,5,5\n");
  const CommandResult result = study({"mvp", "--initial-ages", "ages.csv"});
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_NE(result.err.find("--initial-ages ages.csv: a file fixes N_INI"), std::string::npos)
      << result.err;
}

// At low density the stable numbers fall from age to age by S / lambda (every age survives with
// SMAX), the sexes are even, and the shares sum to 1.
TEST_F(InitialAgesCommand, TheSummaryGivesTheStableDistribution) {
  const CommandResult result =
      batch({"--n-sim", "1", "--quiet", "--json", "--projection", "--max-age", "5", "--smax", "0.9",
             "--alpha-s", "0", "--rmax", "0.8", "--alpha-r", "0"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const json summary = parse_json(result.out);
  const double lambda = json_at(summary, "/projection/det_lambda").get<double>();
  const json females = json_at(summary, "/projection/det_stable_ages/females");
  const json males = json_at(summary, "/projection/det_stable_ages/males");
  ASSERT_EQ(females.size(), 6u);  // ages 1 to MAX_AGE + 1
  ASSERT_EQ(males.size(), 6u);
  double total = 0.0;
  for (std::size_t k = 0; k < 6; ++k) {
    total += females[k].get<double>() + males[k].get<double>();
    EXPECT_NEAR(females[k].get<double>(), males[k].get<double>(), 1e-15) << k;
    if (k > 0) {
      EXPECT_NEAR(females[k].get<double>() / females[k - 1].get<double>(), 0.9 / lambda, 1e-12);
    }
  }
  EXPECT_NEAR(total, 1.0, 1e-12);
}

}  // namespace
}  // namespace zentrel
