// zentrel-study --baseline and --common-seeds as a user runs them: the real binary's tables.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/csv_table.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::CommandResult;
using testing::CsvRow;
using ::testing::HasSubstr;
using testing::parse_csv;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

const std::vector<std::string> kComparisonColumns{
    "p_extinct_diff",     "p_extinct_diff_low",     "p_extinct_diff_high",
    "p_extinct_ratio",    "p_extinct_ratio_low",    "p_extinct_ratio_high",
    "final_mean_diff",    "final_mean_diff_low",    "final_mean_diff_high",
    "min_abundance_diff", "min_abundance_diff_low", "min_abundance_diff_high"};

CommandResult study(const TempDir& dir, std::vector<std::string> args) {
  return run_command(ZENTREL_STUDY_EXE, dir.path(), args);
}

std::vector<std::string> sweep(std::vector<std::string> more) {
  std::vector<std::string> args{"--seed",        "11",     "--n-sim", "60", "--smax",
                                "0.85,0.9,0.95", "--quiet"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

double number(const CsvRow& row, const std::string& column) {
  return std::stod(row.at(column));
}

double width(const CsvRow& row, const std::string& stem) {
  return number(row, stem + "_high") - number(row, stem + "_low");
}

TEST(ZentrelStudyBaseline, AppendsTheComparisonsAndLeavesTheOtherColumnsAsTheyWere) {
  TempDir dir;
  ASSERT_EQ(study(dir, sweep({"--csv", "plain.csv", "--pooled", "plain_pooled.csv"})).exit_status,
            0);
  ASSERT_EQ(
      study(dir, sweep({"--baseline", "2", "--csv", "base.csv", "--pooled", "base_pooled.csv"}))
          .exit_status,
      0);
  for (const auto& [plain_name, base_name] :
       {std::pair{"plain.csv", "base.csv"}, std::pair{"plain_pooled.csv", "base_pooled.csv"}}) {
    SCOPED_TRACE(base_name);
    std::vector<std::string> plain_header, base_header;
    const auto plain = parse_csv(read_file(dir.file(plain_name)), &plain_header);
    const auto rows = parse_csv(read_file(dir.file(base_name)), &base_header);
    // The comparisons come after every column of today's table, which keeps its values.
    ASSERT_EQ(base_header.size(), plain_header.size() + kComparisonColumns.size());
    EXPECT_TRUE(std::equal(plain_header.begin(), plain_header.end(), base_header.begin()));
    EXPECT_TRUE(std::equal(kComparisonColumns.begin(), kComparisonColumns.end(),
                           base_header.begin() + static_cast<std::ptrdiff_t>(plain_header.size())));
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (const std::string& column : plain_header)
        EXPECT_EQ(rows[r].at(column), plain[r].at(column)) << column;
    // Set 1 comes before the baseline, set 3 after it; the baseline's own row stays empty.
    for (const std::string& column : kComparisonColumns) EXPECT_EQ(rows[1].at(column), "");
    for (const std::size_t r : {0u, 2u}) {
      const CsvRow& row = rows[r];
      EXPECT_DOUBLE_EQ(number(row, "p_extinct_diff"),
                       number(row, "p_extinct") - number(rows[1], "p_extinct"));
      EXPECT_NEAR(number(row, "final_mean_diff"),
                  number(row, "final_mean") - number(rows[1], "final_mean"), 1e-9);
      EXPECT_NEAR(number(row, "min_abundance_diff"),
                  number(row, "min_abundance_mean") - number(rows[1], "min_abundance_mean"), 1e-9);
      EXPECT_NEAR(number(row, "p_extinct_ratio"),
                  number(row, "p_extinct") / number(rows[1], "p_extinct"), 1e-12);
      for (const std::string stem :
           {"p_extinct_diff", "p_extinct_ratio", "final_mean_diff", "min_abundance_diff"}) {
        EXPECT_LE(number(row, stem + "_low"), number(row, stem)) << stem;
        EXPECT_GE(number(row, stem + "_high"), number(row, stem)) << stem;
      }
    }
  }
}

TEST(ZentrelStudyBaseline, TheJsonTableNamesTheUnitsAndLeavesTheBaselinesComparisonsNull) {
  TempDir dir;
  ASSERT_EQ(
      study(dir, sweep({"--baseline", "3", "--csv", "t.csv", "--json", "t.json"})).exit_status, 0);
  const std::string text = read_file(dir.file("t.json"));
  EXPECT_THAT(text, HasSubstr("\"p_extinct_diff_low\": \"probability\""));
  EXPECT_THAT(text, HasSubstr("\"p_extinct_ratio\": \"ratio\""));
  EXPECT_THAT(text, HasSubstr("\"min_abundance_diff_high\": \"animals\""));
  // The last row is the baseline's: its twelve comparisons are null, and no other row's are.
  const auto last_row = text.rfind("{\"set\": 3");
  ASSERT_NE(last_row, std::string::npos);
  for (const std::string& column : kComparisonColumns) {
    EXPECT_NE(text.find("\"" + column + "\": null", last_row), std::string::npos) << column;
    EXPECT_EQ(text.find("\"" + column + "\": null"),
              text.find("\"" + column + "\": null", last_row))
        << column;
  }
}

TEST(ZentrelStudyBaseline, CommonSeedsGiveEverySetTheBaselinesSeedsAndNarrowerPairedIntervals) {
  // Two sets a hair apart: run with the same seeds, their replicates move together.
  const std::vector<std::string> sets{"--seed",     "5",         "--n-sim",      "30",
                                      "--smax",     "0.9,0.901", "--replicates", "8",
                                      "--baseline", "1",         "--quiet"};
  TempDir dir;
  auto unpaired_args = sets;
  unpaired_args.insert(unpaired_args.end(), {"--csv", "u.csv", "--pooled", "u_pooled.csv"});
  auto paired_args = sets;
  paired_args.insert(paired_args.end(),
                     {"--common-seeds", "--csv", "p.csv", "--pooled", "p_pooled.csv"});
  ASSERT_EQ(study(dir, unpaired_args).exit_status, 0);
  ASSERT_EQ(study(dir, paired_args).exit_status, 0);

  const auto batches = parse_csv(read_file(dir.file("p.csv")));
  ASSERT_EQ(batches.size(), 16u);
  for (std::size_t r = 0; r < 8; ++r) EXPECT_EQ(batches[8 + r].at("seed"), batches[r].at("seed"));
  // A batch is compared with the baseline's batch of its replicate.
  for (std::size_t r = 0; r < 8; ++r)
    EXPECT_DOUBLE_EQ(number(batches[8 + r], "p_extinct_diff"),
                     number(batches[8 + r], "p_extinct") - number(batches[r], "p_extinct"));
  const auto own = parse_csv(read_file(dir.file("u.csv")));
  EXPECT_NE(own[8].at("seed"), own[0].at("seed"));

  const CsvRow paired = parse_csv(read_file(dir.file("p_pooled.csv"))).at(1);
  const CsvRow unpaired = parse_csv(read_file(dir.file("u_pooled.csv"))).at(1);
  EXPECT_LT(width(paired, "final_mean_diff"), width(unpaired, "final_mean_diff"));
  EXPECT_LT(width(paired, "min_abundance_diff"), width(unpaired, "min_abundance_diff"));
  EXPECT_LT(width(paired, "p_extinct_diff"), width(unpaired, "p_extinct_diff"));
}

TEST(ZentrelStudyBaseline, TheReportOpensWithTheComparisonAndTheDifferencesAreCharted) {
  TempDir dir;
  ASSERT_EQ(
      study(dir, sweep({"--baseline", "2", "--csv", "t.csv", "--report", "r.html", "--plots", "p"}))
          .exit_status,
      0);
  const std::string html = read_file(dir.file("r.html"));
  const auto table = html.find("<h2>Each set against set 2, the baseline</h2>");
  ASSERT_NE(table, std::string::npos);
  EXPECT_EQ(html.find("<h2>"), table);  // before the model and every other table
  EXPECT_THAT(html, HasSubstr("<td>baseline</td>"));
  EXPECT_THAT(html, HasSubstr("minus set 2's, 95% intervals"));
  // Set 1's difference as the table file has it, rounded to 4 places.
  const auto rows = parse_csv(read_file(dir.file("t.csv")));
  char cell[64];
  std::snprintf(cell, sizeof cell, "%.4f", number(rows[0], "p_extinct_diff"));
  EXPECT_THAT(html, HasSubstr(std::string("<td class=\"number\">") + cell + "</td>"));
  EXPECT_THAT(read_file(dir.file("p/difference.svg")), HasSubstr("<svg"));
  EXPECT_FALSE(read_file(dir.file("p/difference.png")).empty());
}

TEST(ZentrelStudyBaseline, RefusesWhatItCannotCompare) {
  TempDir dir;
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {sweep({"--common-seeds"}), "--common-seeds needs --baseline K"},
      {sweep({"--baseline", "4"}), "--baseline 4: the study has 3 sets"},
      {sweep({"--baseline", "0"}), "--baseline"},
      {sweep({"--baseline", "1", "--resume", "--csv", "t.csv"}),
       "--baseline cannot be combined with --resume"},
  };
  for (const auto& c : cases) {
    const CommandResult result = study(dir, c.args);
    EXPECT_NE(result.exit_status, 0) << c.message;
    EXPECT_THAT(result.err, HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace zentrel
