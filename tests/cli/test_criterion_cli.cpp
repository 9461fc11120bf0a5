// The criterion on extinction risk on the command line: zentrel-study's rows and zentrel-batch's
// summary gain its columns only when asked, a generation length past the runs' years is refused,
// and a projection's generation length past them leaves its columns empty with the reason.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
using testing::CsvRow;
using ::testing::HasSubstr;
using testing::json;
using testing::parse_csv;
using testing::parse_json;
using testing::run_command;
using testing::TempDir;

// The order counts: the study's header must end with exactly this list. The batch test uses the
// same names as keys of the JSON section.
const std::vector<std::string> kCriterionColumns = {
    "generation_length",  "p_extinct_3g",        "p_extinct_3g_low",  "p_extinct_3g_high",
    "p_extinct_5g",       "p_extinct_5g_low",    "p_extinct_5g_high", "p_extinct_100y",
    "p_extinct_100y_low", "p_extinct_100y_high", "criterion_e",       "criterion_e_range"};

// A small population that often dies out: every category can come up.
const std::vector<std::string> kStudy = {"--seed",  "7",       "--n-sim", "60",
                                         "--n-ini", "4,12,40", "--quiet"};

// Takes args by value, so the shared kStudy stays unchanged, and returns the copy with the extra
// options at its end. Calls can be nested to add several groups.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Both commands use the same seed, so their shared columns can be compared as text. The three
// values of --n-ini give three rows.
TEST(CriterionCli, StudyRowsGainTheColumnsAtTheirEndOnlyWhenAsked) {
  TempDir dir;
  const CommandResult plain = run_command(ZENTREL_STUDY_EXE, dir.path(), kStudy);
  const CommandResult asked =
      run_command(ZENTREL_STUDY_EXE, dir.path(), with(kStudy, {"--criterion"}));
  ASSERT_EQ(plain.exit_status, 0) << plain.err;
  ASSERT_EQ(asked.exit_status, 0) << asked.err;
  EXPECT_EQ(plain.out.find("criterion"), std::string::npos);
  std::vector<std::string> header;
  const std::vector<CsvRow> rows = parse_csv(asked.out, &header);
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_GT(header.size(), kCriterionColumns.size());
  EXPECT_EQ(std::vector<std::string>(header.end() - kCriterionColumns.size(), header.end()),
            kCriterionColumns);
  // Every line is the plain one with the criterion's fields after it.
  std::size_t plain_at = 0, asked_at = 0;
  // Walks both outputs in step, header line included. Each has its own offset because the asked
  // lines are longer. The comparison takes one character more than the plain line, so the comma
  // that joins the new fields is checked too.
  while (plain_at < plain.out.size()) {
    const std::size_t plain_end = plain.out.find('\n', plain_at);
    const std::size_t asked_end = asked.out.find('\n', asked_at);
    const std::string line = plain.out.substr(plain_at, plain_end - plain_at);
    EXPECT_EQ(asked.out.substr(asked_at, line.size() + 1), line + ",");
    plain_at = plain_end + 1;
    asked_at = asked_end + 1;
  }
  for (const CsvRow& row : rows) {
    EXPECT_EQ(row.at("status"), "ok");
    // The runs last 100 years, so extinction within 100 years is the same event as extinction
    // within the run, and the fields must agree to the last digit.
    EXPECT_EQ(row.at("p_extinct_100y"), row.at("p_extinct"));
    EXPECT_EQ(row.at("p_extinct_100y_high"), row.at("p_extinct_high"));
    const double p3 = std::stod(row.at("p_extinct_3g"));
    const double p5 = std::stod(row.at("p_extinct_5g"));
    // The windows are nested: whoever is extinct after three generations is also extinct after
    // five and after 100 years, so the shares can only rise.
    EXPECT_LE(p3, p5);
    EXPECT_LE(p5, std::stod(row.at("p_extinct_100y")));
    // Works the category out again from the printed shares, strictest first, with the limits
    // themselves included. With p3 = 0.3 and p5 = 0.45, CR fails since 0.3 is below 0.5, and EN is
    // chosen since 0.45 reaches 0.2, whatever the 100-year share.
    const std::string category = p3 >= 0.5                               ? "CR"
                                 : p5 >= 0.2                             ? "EN"
                                 : std::stod(row.at("p_extinct")) >= 0.1 ? "VU"
                                                                         : "none";
    EXPECT_EQ(row.at("criterion_e"), category);
    // The range text opens with the category itself, then a space and a parenthesis, hence the two
    // extra characters: for EN the first four must be "EN (".
    EXPECT_EQ(row.at("criterion_e_range").substr(0, category.size() + 2), category + " (");
  }
}

// No --criterion is passed: giving a length is enough to turn the columns on, in the rows and in
// the pooled file alike. The length is compared as text, so it must be printed as it was typed.
TEST(CriterionCli, AGivenGenerationLengthIsTheRowsAndItsWindows) {
  TempDir dir;
  const CommandResult result =
      run_command(ZENTREL_STUDY_EXE, dir.path(),
                  with(kStudy, {"--generation-length", "3.2", "--pooled", "p.csv"}));
  ASSERT_EQ(result.exit_status, 0) << result.err;
  for (const CsvRow& row : parse_csv(result.out)) EXPECT_EQ(row.at("generation_length"), "3.2");
  const std::vector<CsvRow> pooled = parse_csv(testing::read_file(dir.file("p.csv")));
  ASSERT_EQ(pooled.size(), 3u);
  EXPECT_EQ(pooled[0].at("generation_length"), "3.2");
  EXPECT_EQ(pooled[0].at("p_extinct_100y"), pooled[0].at("p_extinct"));
}

// Five generations of 25 years end in year 125, past the 100 years simulated, so a length the user
// typed is a usage error with status 2. Text that is not a number gets the same status but its own
// message. Both programs must answer alike.
TEST(CriterionCli, AGenerationLengthPastTheRunsYearsIsRefused) {
  TempDir dir;
  for (const char* program : {ZENTREL_STUDY_EXE, ZENTREL_BATCH_EXE}) {
    const CommandResult result =
        run_command(program, dir.path(), {"--n-sim", "3", "--generation-length", "25"});
    EXPECT_EQ(result.exit_status, 2) << program;
    EXPECT_THAT(result.err, HasSubstr("--generation-length 25: five generations end in year "
                                      "125, past the runs' 100 years"));
    EXPECT_TRUE(result.out.empty()) << result.out;
    const CommandResult word = run_command(program, dir.path(), {"--generation-length", "x"});
    EXPECT_EQ(word.exit_status, 2) << program;
    EXPECT_THAT(word.err, HasSubstr("--generation-length x: not a number of years"));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("results.txt")));
}

// Unlike a typed length, one that comes from the projection does not fail the command. At about 21
// years, three generations end near year 63 and fit, while five end near year 105 and do not, so
// only the five-generation columns are emptied.
TEST(CriterionCli, AProjectionsGenerationLengthPastTheYearsLeavesTheColumnsEmptyAndSaysWhy) {
  // A long life with few births: the projection's generation time is about 21 years.
  const std::vector<std::string> slow = {"--max-age", "60",      "--smax", "0.97",   "--rmax",
                                         "0.1",       "--n-sim", "5",      "--seed", "1"};
  TempDir dir;
  const CommandResult study =
      run_command(ZENTREL_STUDY_EXE, dir.path(), with(slow, {"--criterion", "--quiet"}));
  ASSERT_EQ(study.exit_status, 0) << study.err;
  const std::vector<CsvRow> rows = parse_csv(study.out);
  ASSERT_EQ(rows.size(), 1u);
  // Anything above 20 puts five generations past year 100, which is the condition the checks below
  // rely on.
  EXPECT_GT(std::stod(rows[0].at("generation_length")), 20);
  // The text stops after the first digit of the year, so any year from 100 to 199 matches and the
  // projection's exact value is not pinned. The status still starts with "ok" because the row's
  // other results stand.
  EXPECT_THAT(rows[0].at("status"), HasSubstr("ok; criterion: five generations end in year 1"));
  EXPECT_EQ(rows[0].at("p_extinct_5g"), "");
  EXPECT_EQ(rows[0].at("p_extinct_5g_low"), "");
  EXPECT_NE(rows[0].at("p_extinct_3g"), "");

  // In JSON the empty cell becomes null, and the reason moves from the status to the section's
  // note.
  const CommandResult batch =
      run_command(ZENTREL_BATCH_EXE, dir.path(), with(slow, {"--criterion", "--json"}));
  ASSERT_EQ(batch.exit_status, 0) << batch.err;
  const json summary = parse_json(batch.out);
  EXPECT_TRUE(summary["criterion"]["p_extinct_5g"].is_null());
  EXPECT_THAT(summary["criterion"]["note"].get<std::string>(),
              HasSubstr("five generations end in year 1"));
}

TEST(CriterionCli, TheBatchSummaryHasTheSectionOnlyWhenAsked) {
  TempDir dir;
  const std::vector<std::string> args = {"--n-sim", "40", "--n-ini", "6", "--seed", "3"};
  const CommandResult plain = run_command(ZENTREL_BATCH_EXE, dir.path(), with(args, {"--json"}));
  // The projection is requested as well so that its generation time is in the summary to compare
  // with.
  const CommandResult asked = run_command(ZENTREL_BATCH_EXE, dir.path(),
                                          with(args, {"--json", "--criterion", "--projection"}));
  ASSERT_EQ(plain.exit_status, 0) << plain.err;
  ASSERT_EQ(asked.exit_status, 0) << asked.err;
  EXPECT_EQ(plain.out.find("criterion"), std::string::npos);
  const json summary = parse_json(asked.out);
  const json& criterion = summary["criterion"];
  for (const std::string& column : kCriterionColumns)
    EXPECT_TRUE(criterion.contains(column)) << column;
  // With no length given, the criterion takes the projection's. The next two checks tie the
  // 100-year share and its lower bound to the summary's own estimate and Wilson interval.
  EXPECT_EQ(criterion["generation_length"], summary["projection"]["det_generation_time"]);
  EXPECT_EQ(criterion["p_extinct_100y"], summary["extinction_probability"]);
  EXPECT_EQ(criterion["p_extinct_100y_low"], summary["wilson_95"]["low"]);
  // The note is null when there is no window to explain away.
  EXPECT_TRUE(criterion["note"].is_null());

  const CommandResult text =
      run_command(ZENTREL_BATCH_EXE, dir.path(), with(args, {"--generation-length", "5"}));
  ASSERT_EQ(text.exit_status, 0) << text.err;
  // Labels are padded to 25 columns and followed by a space: the 17 characters of
  // generation_length take nine spaces before the value. The leading newline ties the match to the
  // start of a line.
  EXPECT_THAT(text.out, HasSubstr("\ngeneration_length         5\n"));
  EXPECT_THAT(text.out, HasSubstr("\ncriterion_e_range         "));
}

// Covers both sources of the generation length, the projection and the option, since either must
// survive the trip through the shard files.
TEST(CriterionCli, ShardsMergeToTheWholeStudysTable) {
  TempDir dir;
  for (const std::vector<std::string>& criterion :
       {std::vector<std::string>{"--criterion"}, {"--generation-length", "3.3"}}) {
    const std::vector<std::string> args = with(with(kStudy, criterion), {"--replicates", "2"});
    const CommandResult whole = run_command(ZENTREL_STUDY_EXE, dir.path(), args);
    ASSERT_EQ(whole.exit_status, 0) << whole.err;
    for (const char* shard : {"1/2", "2/2"}) {
      const std::string file = std::string("shard") + shard[0] + ".jsonl";
      // Both passes of the outer loop share the directory and the file names, so the shard left by
      // the first pass is removed before the second writes its own.
      std::filesystem::remove(dir.file(file));
      const CommandResult part = run_command(ZENTREL_STUDY_EXE, dir.path(),
                                             with(args, {"--shard", shard, "--shard-file", file}));
      ASSERT_EQ(part.exit_status, 0) << part.err;
    }
    // The merge is given neither the study's options nor the criterion's, so the columns have to
    // come from what the shards recorded. The result must equal the unsharded output byte for
    // byte.
    const CommandResult merged = run_command(ZENTREL_STUDY_EXE, dir.path(),
                                             {"merge", "shard1.jsonl", "shard2.jsonl", "--quiet"});
    ASSERT_EQ(merged.exit_status, 0) << merged.err;
    EXPECT_EQ(merged.out, whole.out) << criterion.front();
  }
}

// Here the length alone switches the criterion on, and each candidate of the search carries its
// own section.
TEST(CriterionCli, TheSearchGivesEachCandidateTheCriterionOfItsRunsOnlyWhenAsked) {
  TempDir dir;
  const std::vector<std::string> search = {"mvp", "--seed",  "4",     "--max-n",
                                           "16",  "--quiet", "--json"};
  const CommandResult plain = run_command(ZENTREL_STUDY_EXE, dir.path(), search);
  const CommandResult asked =
      run_command(ZENTREL_STUDY_EXE, dir.path(), with(search, {"--generation-length", "4"}));
  ASSERT_EQ(plain.exit_status, 0) << plain.err;
  ASSERT_EQ(asked.exit_status, 0) << asked.err;
  EXPECT_EQ(plain.out.find("criterion"), std::string::npos);
  const json result = parse_json(asked.out);
  // Without this guard an empty list would pass the loop unchecked, and the look at the first
  // candidate below would have nothing to read.
  ASSERT_FALSE(result["candidates"].empty());
  for (const json& candidate : result["candidates"]) {
    const json& criterion = candidate["criterion"];
    EXPECT_EQ(criterion["generation_length"], 4);
    // The candidate's estimate and the 100-year share come from the same runs, so they must be
    // equal.
    EXPECT_EQ(criterion["p_extinct_100y"], candidate["estimate"]);
    EXPECT_LE(criterion["p_extinct_3g"].get<double>(), criterion["p_extinct_5g"].get<double>());
  }
  // A single animal leaves no young: CR whatever the interval.
  EXPECT_EQ(result["candidates"][0]["n_ini"], 1);
  EXPECT_EQ(result["candidates"][0]["criterion"]["criterion_e_range"], "CR (CR-CR)");

  // The search applies the same limit as the other commands: three generations of 30 years would
  // fit in 100, but five end in year 150.
  const CommandResult refused =
      run_command(ZENTREL_STUDY_EXE, dir.path(), {"mvp", "--generation-length", "30"});
  EXPECT_EQ(refused.exit_status, 2);
  EXPECT_THAT(refused.err, HasSubstr("five generations end in year 150"));
}

}  // namespace
}  // namespace zentrel
