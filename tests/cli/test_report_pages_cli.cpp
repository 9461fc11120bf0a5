// The report pages as a user gets them: the study's states each set's risk in a sentence that
// agrees with its table file and heads every measure of that file; zentrel-study mvp writes one
// with --report, checked like any output before the search runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "plots/report_page.h"
#include "plots/report_words.h"
#include "tests/support/csv_table.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "text/utf8.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

constexpr std::size_t kIdentityColumns = 3 + 9;  // set, replicate, seed and the nine texts

TEST(StudyReport, StatesEachSetsRiskAsItsTableFileHasIt) {
  TempDir dir;
  const auto result = run_command(ZENTREL_STUDY_EXE, dir.path(),
                                  {"--seed", "11", "--n-ini", "2,40", "--n-sim", "30", "--csv",
                                   "t.csv", "--report", "r.html", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::string report = read_file(dir.file("r.html"));
  std::vector<std::string> header;
  const auto rows = testing::parse_csv(read_file(dir.file("t.csv")), &header);
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) {
    const std::string sentence = "Set " + row.at("set") + " (--n-ini " + row.at("n_ini") +
                                 "): " + row.at("extinct_runs") +
                                 " of 30 runs died out within "
                                 "100 years: a risk of ";
    EXPECT_THAT(report, HasSubstr(sentence));
  }
  EXPECT_THAT(report, HasSubstr("<h2>The model</h2>"));
  // Every measure of the table file, each under its heading.
  ASSERT_GT(header.size(), kIdentityColumns);
  for (std::size_t c = kIdentityColumns; c < header.size(); ++c)
    EXPECT_THAT(report, HasSubstr("<td>" + escape_html(column_heading(header[c])) + "</td>"))
        << header[c];
  EXPECT_THAT(report, HasSubstr("<span style=\"white-space:nowrap\">--n-ini 2</span>"));
}

TEST(BatchReport, StatesTheRiskInASentence) {
  TempDir dir;
  const auto result =
      run_command(ZENTREL_BATCH_EXE, dir.path(),
                  {"--seed", "3", "--n-sim", "1", "--smax", "0", "--quiet", "--report", "r.html"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::string report = read_file(dir.file("r.html"));
  // Nothing survives a year without survival: the one run surely dies out.
  EXPECT_THAT(report, HasSubstr("This batch: 1 of 1 run died out within 100 years"));
  EXPECT_THAT(report, HasSubstr("N_INI, initial population size (--n-ini)"));
}

// The search of zentrel-study mvp that test_study_cli runs too: small and quick.
std::vector<std::string> small_search(std::vector<std::string> more) {
  std::vector<std::string> args{"mvp",     "--seed", "3",       "--risk", "0.2",
                                "--max-n", "40",     "--n-sim", "20",     "--quiet"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(MvpReport, IsWrittenWithTheAnswerTheCandidatesAndTheChart) {
  TempDir dir;
  const auto result =
      run_command(ZENTREL_STUDY_EXE, dir.path(), small_search({"--json", "--report", "m.html"}));
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const auto json = nlohmann::json::parse(result.out);
  ASSERT_TRUE(json["mvp"].is_number()) << result.out;
  const std::string report = read_file(dir.file("m.html"));
  EXPECT_TRUE(is_valid_utf8(report));
  EXPECT_EQ(report.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_TRUE(report.ends_with("</html>\n"));
  EXPECT_THAT(report, HasSubstr("The minimum viable population is N_INI = " +
                                std::to_string(json["mvp"].get<int>()) + ":"));
  for (const char* text :
       {"<h2>The model</h2>", "Parameters as typed", "accepted extinction risk (--risk)",
        "zentrel-study ", "P(extinction), 95% confidence sequence, low", "<svg", "logarithmic"})
    EXPECT_THAT(report, HasSubstr(text)) << text;
  // A row per candidate, each with the command that replays its first block.
  std::size_t replays = 0;
  for (auto at = report.find("<tr class=\"replay\">"); at != std::string::npos;
       at = report.find("<tr class=\"replay\">", at + 1))
    ++replays;
  EXPECT_EQ(replays, json["candidates"].size());
  // The page does not stand in for the chart's files: none without --plots.
  EXPECT_FALSE(fs::exists(dir.file("mvp.svg")));
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

class MvpReportRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Refused before the search: nothing on standard output, no file written.
TEST_P(MvpReportRefusal, IsAUsageErrorBeforeTheSearch) {
  TempDir dir;
  fs::create_directory(dir.file("pics"));
  const auto result = run_command(ZENTREL_STUDY_EXE, dir.path(), small_search(GetParam().args));
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_THAT(result.err, HasSubstr(GetParam().message));
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(fs::exists(dir.file("pics/mvp.png")));
}

const RefusalCase kRefusals[] = {
    {"report_is_the_chart",
     {"--plots", "pics", "--report", "pics/mvp.svg"},
     "--plots pics (pics/mvp.svg): the same file as --report pics/mvp.svg"},
    {"missing_folder", {"--report", "no/such/m.html"}, "--report no/such/m.html"},
    {"report_is_a_folder", {"--report", "pics"}, "--report pics: a folder"},
    {"no_file_name", {"--report", ""}, "--report needs a file name"},
};

INSTANTIATE_TEST_SUITE_P(Paths, MvpReportRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MvpHelp, OffersTheReport) {
  const auto result = run_command(ZENTREL_STUDY_EXE, fs::current_path(), {"mvp", "--help"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_THAT(result.out, HasSubstr("--report FILE"));
}

}  // namespace
}  // namespace zentrel
