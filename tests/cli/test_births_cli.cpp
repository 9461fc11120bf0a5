// The commands with litters, a mating system, a breeding pool and rates by age: the mean litter
// size the summary and the study's rows report against the litter sizes asked for, no breeding
// at any age, the study's lists of litters and mating systems, and the refusals of texts that
// cannot be read.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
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
using testing::parse_csv;
using testing::parse_json;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

// Sizes 1, 2, 3 with probabilities 0.6, 0.3, 0.1: a mean of 1.5, a variance of 0.45. Twenty
// runs of the initial texts have some thousands of litters: the mean within 0.06 is more than
// five standard errors.
TEST(ZentrelBatchBirths, SummaryGivesTheMeanLitterSizeAskedFor) {
  TempDir dir;
  const CommandResult result =
      run_command(ZENTREL_BATCH_EXE, dir.path(),
                  {"--seed", "3", "--n-sim", "20", "--json", "--litter", "1:0.6,2:0.3,3:0.1"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const json summary = parse_json(result.out);
  EXPECT_EQ(json_at(summary, "/scenario/litter").get<std::string>(), "1:0.6,2:0.3,3:0.1");
  EXPECT_EQ(json_at(summary, "/scenario/mating").get<std::string>(), "any");
  EXPECT_NEAR(json_at(summary, "/scenario/mean_litter_size").get<double>(), 1.5, 0.06);
}

// No mother breeds at any age: the founders, all younger than 10, are gone once past MAX_AGE (10),
// and every run ends extinct.
TEST(ZentrelBatchBirths, NoBreedingAtAnyAgeEndsEveryRun) {
  TempDir dir;
  const CommandResult result =
      run_command(ZENTREL_BATCH_EXE, dir.path(),
                  {"--seed", "3", "--n-sim", "6", "--json", "--rmax-by-age", "0"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const json summary = parse_json(result.out);
  EXPECT_EQ(json_at(summary, "/extinct_runs").get<int>(), 6);
  EXPECT_EQ(json_at(summary, "/scenario/rmax_by_age").get<std::string>(), "0");
  EXPECT_TRUE(json_at(summary, "/scenario/mean_litter_size").is_null());
}

// Another force's summary has no column of the births: its bytes stay as they were.
TEST(ZentrelBatchBirths, SummaryWithoutBirthsHasNoneOfTheirKeys) {
  TempDir dir;
  const CommandResult result = run_command(ZENTREL_BATCH_EXE, dir.path(),
                                           {"--seed", "3", "--json", "--catastrophe-p", "0.1"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const json scenario = json_at(parse_json(result.out), "/scenario");
  for (const char* key : {"litter", "mating", "males_breeding", "mean_litter_size", ""})
    EXPECT_FALSE(scenario.contains(key)) << key;
  EXPECT_TRUE(scenario.contains("catastrophe_year_share"));
}

// Lists of litters and of mating systems, separated by ';', make the sets of their product. A
// set whose births are the model's own has no litter counted; monogamy with one young has
// litters of one exactly; litters of one or two young even have a mean of 1.5.
TEST(ZentrelStudyBirths, ListsOfLittersAndMatingSystemsMakeTheirSets) {
  TempDir dir;
  const CommandResult result =
      run_command(ZENTREL_STUDY_EXE, dir.path(),
                  {"--seed", "8", "--n-sim", "20", "--litter", "1:1;1:0.5,2:0.5", "--mating",
                   "any;polygyny:1", "--csv", "t.csv", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const auto rows = parse_csv(read_file(dir.file("t.csv")));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].at("litter"), "1:1");
  EXPECT_EQ(rows[0].at("mating"), "any");
  EXPECT_EQ(rows[0].at("males_breeding"), "1");
  EXPECT_EQ(rows[0].at("mean_litter_size"), "");
  EXPECT_EQ(rows[1].at("mating"), "polygyny:1");
  EXPECT_EQ(rows[1].at("mean_litter_size"), "1");
  EXPECT_EQ(rows[2].at("litter"), "1:0.5,2:0.5");
  for (const std::size_t set : {2u, 3u})
    EXPECT_NEAR(std::stod(rows[set].at("mean_litter_size")), 1.5, 0.06) << set;
}

// --males-breeding takes a range as the other probabilities do.
TEST(ZentrelStudyBirths, MalesBreedingTakesARange) {
  TempDir dir;
  const CommandResult result =
      run_command(ZENTREL_STUDY_EXE, dir.path(),
                  {"--seed", "8", "--n-sim", "5", "--males-breeding", "0.5:1:0.25", "--mating",
                   "polygyny:2", "--csv", "t.csv", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const auto rows = parse_csv(read_file(dir.file("t.csv")));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("males_breeding"), "0.5");
  EXPECT_EQ(rows[2].at("males_breeding"), "1");
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  const char* option;
};

class BirthsRefusal : public ::testing::TestWithParam<Refusal> {};

// Exit status 2 with a message that names the option, before any run: no results file.
TEST_P(BirthsRefusal, NamesTheOptionAndRunsNothing) {
  for (const char* command : {ZENTREL_BATCH_EXE, ZENTREL_STUDY_EXE}) {
    TempDir dir;
    const CommandResult result = run_command(command, dir.path(), GetParam().args);
    EXPECT_EQ(result.exit_status, 2) << command << ": " << result.err;
    EXPECT_THAT(result.err, HasSubstr(GetParam().option)) << command;
    EXPECT_FALSE(std::filesystem::exists(dir.file("output.txt"))) << command;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BirthsRefusal,
    ::testing::Values(Refusal{"SumBelowOne", {"--litter", "1:0.5,2:0.4"}, "--litter"},
                      Refusal{"SumAboveOne", {"--litter", "1:0.5,2:0.5000001"}, "--litter"},
                      Refusal{"SizeAboveTwenty", {"--litter", "21:1"}, "--litter"},
                      Refusal{"SizeZero", {"--litter", "0:1"}, "--litter"},
                      Refusal{"SizeTwice", {"--litter", "1:0.5,1:0.5"}, "--litter"},
                      Refusal{"NoProbability", {"--litter", "2"}, "--litter"},
                      Refusal{"NegativeProbability", {"--litter", "1:1.5,2:-0.5"}, "--litter"},
                      Refusal{"PolygynyZero", {"--mating", "polygyny:0"}, "--mating"},
                      Refusal{"PolygynyWithoutH", {"--mating", "polygyny:"}, "--mating"},
                      Refusal{"UnknownSystem", {"--mating", "monogamy"}, "--mating"},
                      Refusal{"ShareAboveOne", {"--males-breeding", "1.5"}, "--males-breeding"},
                      Refusal{"ShareBelowZero", {"--males-breeding", "-0.1"}, "--males-breeding"},
                      Refusal{"RateByAgeAboveOne", {"--rmax-by-age", "0.5,1.5"}, "--rmax-by-age"},
                      Refusal{"RateByAgeNoNumber", {"--rmax-by-age", "0.5,x"}, "--rmax-by-age"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
