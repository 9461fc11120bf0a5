// Genetics' measures in the commands' outputs: zentrel-batch's summary and a study's rows, pooled
// rows and merged shards, at the horizon, against the founders' gene diversity 1 - 1/(2N); and
// none of their columns or keys where genetics is off.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/csv_table.h"
#include "tests/support/json_output.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::CommandResult;
using ::testing::HasSubstr;
using testing::json;
using testing::json_at;
using ::testing::Not;
using testing::parse_csv;
using testing::parse_json;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

// Runs the batch and study programs as separate processes, each test in its own temporary
// directory, and checks the genetics measures they report. The batch tests read the scenario
// object of the JSON summary and look for phrases in the plain text one; the study tests read the
// CSV files the program leaves behind. Three settings are told apart: loci given, genetics on
// without loci, and genetics off. The study tests with loci share one set of arguments, extended
// for each command, so that the whole study and its shards are given the same sets and seed.
const std::vector<std::string> kMeasureKeys = {"gene_diversity", "gene_diversity_retained",
                                               "inbreeding_mean", "alleles_mean"};

// 20 founders with alleles of their own: gene diversity 1 - 1/40 = 0.975 at the start, and one
// year later about the same.
TEST(ZentrelBatchGenetics, SummaryGivesTheFoundersGeneDiversityAfterOneYear) {
  TempDir dir;
  const CommandResult result = run_command(
      ZENTREL_BATCH_EXE, dir.path(),
      {"--seed", "4", "--n-sim", "20", "--n-ini", "20", "--years", "1", "--loci", "10", "--json"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const json scenario = json_at(parse_json(result.out), "/scenario");
  const double diversity = json_at(scenario, "/gene_diversity").get<double>();
  // The tolerance admits 0.965 to 0.985, room for the little that one year of drift takes from
  // 0.975.
  EXPECT_NEAR(diversity, 0.975, 0.01);
  // Both comparisons are strict, so an interval shrunk to its mean fails as well as one that
  // misses it.
  EXPECT_LT(json_at(scenario, "/gene_diversity_low").get<double>(), diversity);
  EXPECT_GT(json_at(scenario, "/gene_diversity_high").get<double>(), diversity);
  // Retained is relative to the founders' value: a diversity of 0.97 would be 0.97 / 0.975, about
  // 0.995.
  EXPECT_NEAR(json_at(scenario, "/gene_diversity_retained").get<double>(), 1.0, 0.01);
  // Exactly zero, with no tolerance: after one year the animals are founders or young of unrelated
  // founders, and neither are inbred.
  EXPECT_EQ(json_at(scenario, "/inbreeding_mean").get<double>(), 0.0);
  // 20 founders with two alleles each bring 40 to a locus, the most there can be when alleles are
  // only inherited or lost.
  EXPECT_LE(json_at(scenario, "/alleles_mean").get<double>(), 40.0);

  const CommandResult text = run_command(
      ZENTREL_BATCH_EXE, dir.path(),
      {"--seed", "4", "--n-sim", "20", "--n-ini", "20", "--years", "1", "--loci", "10"});
  ASSERT_EQ(text.exit_status, 0) << text.err;
  EXPECT_THAT(text.out, HasSubstr("gene diversity retained"));
  EXPECT_THAT(text.out, HasSubstr("gene diversity 95% interval"));
}

// Genetics without loci measures inbreeding alone: the loci's measures have no value.
TEST(ZentrelBatchGenetics, WithoutLociTheLociMeasuresAreNull) {
  TempDir dir;
  const CommandResult result = run_command(ZENTREL_BATCH_EXE, dir.path(),
                                           {"--seed", "4", "--n-sim", "5", "--genetics", "--json"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const json scenario = json_at(parse_json(result.out), "/scenario");
  // The keys are expected with null values here; with genetics off they are to be missing
  // altogether.
  EXPECT_TRUE(json_at(scenario, "/gene_diversity").is_null());
  EXPECT_TRUE(json_at(scenario, "/alleles_mean").is_null());
  EXPECT_TRUE(json_at(scenario, "/inbreeding_mean").is_number());
}

TEST(ZentrelBatchGenetics, SummaryWithoutGeneticsHasNoneOfItsKeys) {
  TempDir dir;
  const CommandResult result = run_command(ZENTREL_BATCH_EXE, dir.path(),
                                           {"--seed", "3", "--json", "--catastrophe-p", "0.1"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const json scenario = json_at(parse_json(result.out), "/scenario");
  // Looks for the key itself, since a key holding null would still count as present.
  for (const std::string& key : kMeasureKeys) EXPECT_FALSE(scenario.contains(key)) << key;
  const CommandResult text =
      run_command(ZENTREL_BATCH_EXE, dir.path(), {"--seed", "3", "--catastrophe-p", "0.1"});
  EXPECT_THAT(text.out, Not(HasSubstr("gene diversity")));
}

// The list 0,10 makes two sets, the one without loci first, and each is run as two replicates to
// be pooled.
const std::vector<std::string> kStudy = {"--seed",  "6", "--n-sim", "8",    "--n-ini",      "20",
                                         "--years", "1", "--loci",  "0,10", "--replicates", "2"};

// Takes the arguments by value, so the shared constant stays as it is for the next command.
std::vector<std::string> with(std::vector<std::string> args,
                              std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

// Set 1 has no genetics (no loci): its measures are empty; set 2's are the founders'.
TEST(ZentrelStudyGenetics, RowsAndPooledRowsGiveTheMeasuresOfTheSetsWithGenetics) {
  TempDir dir;
  const CommandResult result =
      run_command(ZENTREL_STUDY_EXE, dir.path(),
                  with(kStudy, {"--csv", "t.csv", "--pooled", "p.csv", "--quiet"}));
  ASSERT_EQ(result.exit_status, 0) << result.err;
  for (const char* file : {"t.csv", "p.csv"}) {
    SCOPED_TRACE(file);
    const auto rows = parse_csv(read_file(dir.file(file)));
    ASSERT_FALSE(rows.empty());
    // The sets' order puts zero loci in the first row and ten in the last, however many replicate
    // rows lie between, so the same checks serve both files.
    const auto& last = rows.back();
    const auto& first = rows.front();
    for (const std::string& key : kMeasureKeys) {
      // The mean inbreeding is blank too: zero loci without --genetics leaves genetics off for
      // this set.
      EXPECT_EQ(first.at(key), "") << key;
      EXPECT_NE(last.at(key), "") << key;
    }
    EXPECT_NEAR(std::stod(last.at("gene_diversity")), 0.975, 0.01);
    EXPECT_LT(std::stod(last.at("gene_diversity_low")), std::stod(last.at("gene_diversity")));
    EXPECT_NEAR(std::stod(last.at("gene_diversity_retained")), 1.0, 0.01);
  }
}

TEST(ZentrelStudyGenetics, AStudyWithoutGeneticsHasNoneOfItsColumns) {
  TempDir dir;
  const CommandResult result = run_command(
      ZENTREL_STUDY_EXE, dir.path(),
      {"--seed", "6", "--n-sim", "4", "--catastrophe-p", "0,0.1", "--csv", "t.csv", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::string table = read_file(dir.file("t.csv"));
  // Only the header line is searched, and by substring, so gene_diversity also catches the names
  // of its interval's columns.
  for (const std::string& key : kMeasureKeys)
    EXPECT_THAT(table.substr(0, table.find('\n')), Not(HasSubstr(key))) << key;
}

// The shards' merge gives the study's rows byte for byte: the run values travel in the shards.
TEST(ZentrelStudyGenetics, MergedShardsGiveTheStudysRows) {
  TempDir dir;
  ASSERT_EQ(
      run_command(ZENTREL_STUDY_EXE, dir.path(), with(kStudy, {"--csv", "whole.csv", "--quiet"}))
          .exit_status,
      0);
  // The subcommand comes first; the loop below appends each shard's file name.
  std::vector<std::string> merge = {"merge", "--quiet", "--csv", "merged.csv"};
  for (const char* k : {"1", "2"}) {
    const std::string shard = std::string("shard-") + k + ".jsonl";
    // Each shard gets the whole study's arguments and differs only in its part, 1/2 or 2/2, and
    // its file. Both must have succeeded before the merge reads them.
    const CommandResult result = run_command(
        ZENTREL_STUDY_EXE, dir.path(),
        with(kStudy, {"--shard", std::string(k) + "/2", "--shard-file", shard, "--quiet"}));
    ASSERT_EQ(result.exit_status, 0) << result.err;
    merge.push_back(shard);
  }
  const CommandResult merged = run_command(ZENTREL_STUDY_EXE, dir.path(), merge);
  ASSERT_EQ(merged.exit_status, 0) << merged.err;
  EXPECT_EQ(read_file(dir.file("merged.csv")), read_file(dir.file("whole.csv")));
}

}  // namespace
}  // namespace zentrel
