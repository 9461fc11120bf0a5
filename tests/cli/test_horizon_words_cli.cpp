// The reports and charts say the runs' horizon: a study, a batch and a search of --years Y say Y
// years and never the default 100; a study whose sets' horizons differ says each set's own.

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
using ::testing::Not;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

// A small study of two sets against the first: its report has the lead table and chart, the
// findings, the measures, the sweep and the difference.
const std::vector<std::string> kStudy = {"--n-ini", "6,12",       "--n-sim", "12",      "--seed",
                                         "3",       "--baseline", "1",       "--quiet", "--report",
                                         "r.html",  "--plots",    "p"};

// Takes `args` by value, so a shared list such as kStudy stays as it is for the next test; `more`
// goes after it, in order.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Every chart file the run wrote into `folder`, by name.
std::vector<std::pair<std::string, std::string>> charts_in(const std::string& folder) {
  // Reads `folder` itself, not its subfolders, and throws if it does not exist, which fails the
  // calling test. The order of the entries is unspecified, so callers go by name and never by
  // position.
  std::vector<std::pair<std::string, std::string>> charts;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".svg")
      charts.emplace_back(entry.path().filename().string(), read_file(entry.path().string()));
  return charts;
}

TEST(HorizonWords, AStudyOfThirtyYearsSaysThirtyYearsAndNeverAHundred) {
  TempDir dir;
  // The command gets r.html and p as relative names and runs with the temporary folder, so the
  // test finds both again through dir.file.
  const CommandResult result =
      run_command(ZENTREL_STUDY_EXE, dir.path(), with(kStudy, {"--years", "30"}));
  // Stops the test here on failure, with the command's own error text, since the checks below need
  // a finished report.
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::string report = read_file(dir.file("r.html"));
  // Phrases start or stop next to values that depend on the simulation: " of 12 runs died out"
  // leaves out how many did, and "a risk of " the risk itself. Only the 12 of --n-sim and the
  // horizon are pinned.
  for (const char* words :
       {"for 30 years.", "no agent is alive after year 30.", "from 1 to 30 is strictly below",
        " of 12 runs died out within 30 years: a risk of ", "P(extinction within 30 years)",
        "mean size after year 30 (animals)", "Extinction risk in 30 years of each set",
        "Extinction risk in 30 years minus set 1", "Extinction risk in 30 years against n-ini",
        "probability of extinction after year 30 of each set"})
    EXPECT_THAT(report, HasSubstr(words));
  // Two checks, because the horizon is worded both ways: "100 years" would not catch "after year
  // 100", nor the other way round.
  EXPECT_THAT(report, Not(HasSubstr("100 years")));
  EXPECT_THAT(report, Not(HasSubstr("year 100")));
  const auto charts = charts_in(dir.file("p"));
  // Without this minimum an empty folder would pass, as the loop below would check nothing.
  ASSERT_GE(charts.size(), 4u);  // risk, fan, sweep, difference
  for (const auto& [name, svg] : charts) {
    EXPECT_THAT(svg, Not(HasSubstr("100 years"))) << name;
    // Only these two charts must name the horizon; the others must just not name the default.
    // "within 30 years" would pass too, since it contains "in 30 years".
    if (name == "sweep.svg" || name == "difference.svg") {
      EXPECT_THAT(svg, HasSubstr("in 30 years")) << name;
    }
  }
}

TEST(HorizonWords, AStudyOfTwoHorizonsSaysEachSetsOwn) {
  TempDir dir;
  const CommandResult result =
      run_command(ZENTREL_STUDY_EXE, dir.path(), with(kStudy, {"--years", "20,50"}));
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::string report = read_file(dir.file("r.html"));
  // The match is on the file's raw text, so an apostrophe escaped for HTML is spelled &#39; here,
  // while the last phrase is looked for with a plain one.
  for (const char* words : {"died out within each set&#39;s horizon: a risk of ",
                            "P(extinction within each set&#39;s horizon)",
                            "mean size after each set&#39;s last year (animals)",
                            "no agent is alive after each set&#39;s last year.",
                            "some year from 1 to each set&#39;s last year is strictly below",
                            "Extinction risk in each set's horizon of each set"})
    EXPECT_THAT(report, HasSubstr(words));
  // Neither set's horizon is said as if every set had it, nor the default one.
  for (const char* words : {"100 years", "year 100", "20 years", "50 years", "year 20", "year 50"})
    EXPECT_THAT(report, Not(HasSubstr(words))) << words;
  // The charts are checked for the default horizon only; that 20 and 50 are not said for every set
  // is checked in the report alone.
  for (const auto& [name, svg] : charts_in(dir.file("p")))
    EXPECT_THAT(svg, Not(HasSubstr("100 years"))) << name;
}

TEST(HorizonWords, ABatchOfThirtyYearsSaysThirtyYears) {
  TempDir dir;
  const CommandResult result = run_command(
      ZENTREL_BATCH_EXE, dir.path(),
      {"--n-ini", "6", "--n-sim", "12", "--seed", "3", "--years", "30", "--report", "r.html"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::string report = read_file(dir.file("r.html"));
  EXPECT_THAT(report, HasSubstr("This batch: "));
  // Starts after the run count, which this test leaves open.
  EXPECT_THAT(report, HasSubstr(" runs died out within 30 years: a risk of "));
  EXPECT_THAT(report, HasSubstr("mean size after year 30 (animals)"));
  EXPECT_THAT(report, Not(HasSubstr("100 years")));
  EXPECT_THAT(report, Not(HasSubstr("year 100")));
}

TEST(HorizonWords, ASearchOfFortyYearsSaysFortyYears) {
  TempDir dir;
  // --max-n is 40 as well, so a bare 40 would prove nothing: the phrases below tie the number to
  // "years".
  const CommandResult result =
      run_command(ZENTREL_STUDY_EXE, dir.path(),
                  {"mvp", "--seed", "3", "--risk", "0.2", "--max-n", "40", "--n-sim", "20",
                   "--years", "40", "--report", "r.html", "--plots", "p", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  // The horizon must be in the printed result too, which --quiet does not silence.
  EXPECT_THAT(result.out, HasSubstr("within 40 years"));
  EXPECT_THAT(result.out, Not(HasSubstr("100 years")));
  const std::string report = read_file(dir.file("r.html"));
  EXPECT_THAT(report, HasSubstr("P(extinction within 40 years)"));
  EXPECT_THAT(report, HasSubstr("extinction risk within 40 years"));
  EXPECT_THAT(report, Not(HasSubstr("100 years")));
  // Unlike the study's charts, every chart of a search must name the horizon, whatever its file
  // name.
  for (const auto& [name, svg] : charts_in(dir.file("p"))) {
    EXPECT_THAT(svg, HasSubstr("in 40 years")) << name;
    EXPECT_THAT(svg, Not(HasSubstr("100 years"))) << name;
  }
}

}  // namespace
}  // namespace zentrel
