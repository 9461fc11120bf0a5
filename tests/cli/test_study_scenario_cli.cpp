// zentrel-study with a scenario: its sets as lists, design columns and intervals, rows that
// replay with zentrel-batch, the refusals, and the study without a scenario unchanged.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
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
using testing::json_at;
using testing::parse_csv;
using testing::parse_json;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

// Runs the built command-line programs on small studies with a scenario and checks their exit
// status, table, JSON and messages. Each study runs in a temporary directory: its arguments go in,
// and the files or stdout it leaves are parsed and compared. The first test also turns the table's
// rows back into zentrel-batch commands, so the two programs must agree on numbers and on option
// names. Fixed seeds keep the sampled results repeatable.
CommandResult study(const TempDir& dir, std::vector<std::string> args) {
  return run_command(ZENTREL_STUDY_EXE, dir.path(), args);
}

// Spelled as the table's columns, with underscores. The order matters, because the header check
// compares it with the columns after n_sim, and that check also hard-codes the length 13. A new
// option must be added here in its column position and counted there.
const std::vector<std::string> kScenarioOptions = {
    "ev_smax",       "ev_rmax",          "ev_correlation",     "catastrophe_p",
    "catastrophe_s", "catastrophe_r",    "harvest_years",      "harvest_females",
    "harvest_males", "supplement_years", "supplement_females", "supplement_males",
    "supplement_age"};

// The zentrel-batch command line of a row: its seed, the nine texts and the scenario's.
std::vector<std::string> replay_args(const CsvRow& row) {
  std::vector<std::string> args = {"--seed", row.at("seed")};
  for (const char* column :
       {"n_ini", "max_age", "smax", "alpha_s", "beta_s", "rmax", "alpha_r", "beta_r", "n_sim"}) {
    // A copy is changed, so the column name keeps its underscores for the lookup in the row:
    // alpha_s is read as alpha_s but passed as --alpha-s.
    std::string option = column;
    std::replace(option.begin(), option.end(), '_', '-');
    args.insert(args.end(), {"--" + option, row.at(column)});
  }
  // Options that are idle in a row are passed too, such as a harvest_years of none, so the row
  // must come from a table that has the scenario's columns.
  for (const std::string& column : kScenarioOptions) {
    std::string option = column;
    std::replace(option.begin(), option.end(), '_', '-');
    args.insert(args.end(), {"--" + option, row.at(column)});
  }
  return args;
}

TEST(ZentrelStudyScenario, ListsVaryInsideTheNineAndEveryRowReplaysWithZentrelBatch) {
  TempDir dir;
  // Two values each of smax, catastrophe-p and harvest-years give 2 x 2 x 2 = 8 sets. Year lists
  // are separated by a semicolon because a comma can stand inside one.
  const CommandResult result =
      study(dir, {"--seed", "21", "--n-sim", "40", "--smax", "0.9,0.95", "--ev-smax", "0.03",
                  "--catastrophe-p", "0,0.2", "--catastrophe-s", "0.6", "--harvest-years",
                  "none;10-50/10", "--harvest-females", "2", "--csv", "t.csv", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  std::vector<std::string> header;
  const auto rows = parse_csv(read_file(dir.file("t.csv")), &header);
  ASSERT_EQ(rows.size(), 8u);
  // The scenario's columns follow the nine, in the options' order.
  const auto n_sim = std::find(header.begin(), header.end(), "n_sim");
  // Stops the test here when the column is missing, since the next check steps past this position.
  ASSERT_NE(n_sim, header.end());
  EXPECT_EQ(std::vector<std::string>(n_sim + 1, n_sim + 1 + 13), kScenarioOptions);
  // smax varies slowest, then catastrophe-p, then the harvest years.
  EXPECT_EQ(rows[0].at("smax"), "0.9");
  // With the last list varying fastest, a row's index is 4 x smax + 2 x catastrophe-p +
  // harvest-years, counting each list's items from 0. Row 2 is thus the first with 0.2, and row 4
  // the first with smax 0.95.
  EXPECT_EQ(rows[0].at("catastrophe_p"), "0");
  EXPECT_EQ(rows[0].at("harvest_years"), "none");
  EXPECT_EQ(rows[1].at("harvest_years"), "10-50/10");
  EXPECT_EQ(rows[2].at("catastrophe_p"), "0.2");
  EXPECT_EQ(rows[4].at("smax"), "0.95");
  for (const CsvRow& row : rows) {
    SCOPED_TRACE("set " + row.at("set"));
    auto args = replay_args(row);
    args.insert(args.end(), {"--json", "--output", "replay.txt"});
    const CommandResult batch = run_command(ZENTREL_BATCH_EXE, dir.path(), args);
    ASSERT_EQ(batch.exit_status, 0) << batch.err;
    const json summary = parse_json(batch.out);
    // The replay is compared exactly, without a tolerance: both programs must reach the same
    // result and print it with digits that read back as the same double.
    EXPECT_EQ(json_at(summary, "/extinct_runs").get<int>(), std::stoi(row.at("extinct_runs")));
    EXPECT_EQ(json_at(summary, "/mean_final_size").get<double>(), std::stod(row.at("final_mean")));
    EXPECT_EQ(json_at(summary, "/scenario/catastrophe_year_share").get<double>(),
              std::stod(row.at("catastrophe_year_share")));
    EXPECT_EQ(json_at(summary, "/scenario/harvest_shortfall_mean").get<double>(),
              std::stod(row.at("harvest_shortfall_mean")));
    EXPECT_EQ(json_at(summary, "/projection/r_stochastic").get<double>(),
              std::stod(row.at("r_stochastic")));
    EXPECT_EQ(json_at(summary, "/projection/r_stochastic_late").get<double>(),
              std::stod(row.at("r_stochastic_late")));
    EXPECT_EQ(json_at(summary, "/projection/det_lambda").get<double>(),
              std::stod(row.at("det_lambda")));
  }
  // Catastrophes in about a fifth of the years where their probability is 0.2, none elsewhere.
  EXPECT_EQ(rows[0].at("catastrophe_year_share"), "0");
  EXPECT_NEAR(std::stod(rows[2].at("catastrophe_year_share")), 0.2, 0.03);
}

TEST(ZentrelStudyScenario, ScenarioValuesThatChangeNothingGiveTheSameBytesAsNone) {
  std::string first_table, first_curves;
  // The empty case must stay first, because its output becomes the reference for the others.
  const std::vector<std::vector<std::string>> idle = {
      {},
      {"--ev-smax", "0", "--catastrophe-p", "0"},
      {"--catastrophe-s", "0.5", "--ev-correlation", "0.3"},      // factors of no catastrophe
      {"--harvest-years", "10-20", "--supplement-females", "0"},  // years without animals
  };
  for (const auto& extra : idle) {
    // A new directory for each case, so a table left by the previous case cannot be read as this
    // one's.
    TempDir dir;
    std::vector<std::string> args = {"--seed", "3",     "--n-sim",  "20",    "--smax", "0.9,0.95",
                                     "--csv",  "t.csv", "--curves", "c.csv", "--quiet"};
    args.insert(args.end(), extra.begin(), extra.end());
    const CommandResult result = study(dir, args);
    ASSERT_EQ(result.exit_status, 0) << result.err;
    const std::string table = read_file(dir.file("t.csv"));
    const std::string curves = read_file(dir.file("c.csv"));
    // Checked on the reference as well, which the byte comparison alone would not cover: a plain
    // study must have neither the scenario's nor the projection's columns.
    EXPECT_EQ(table.find("ev_smax"), std::string::npos);
    EXPECT_EQ(table.find("det_lambda"), std::string::npos);
    if (first_table.empty()) {
      first_table = table;
      first_curves = curves;
    } else {
      EXPECT_EQ(table, first_table);
      EXPECT_EQ(curves, first_curves);
    }
  }
}

TEST(ZentrelStudyScenario, ProjectionAddsOnlyTheGrowthColumnsAndTheyMatchTheoryWithoutBirths) {
  TempDir dir;
  // About 200 x 0.98^100, or 27 animals, are left on average after 100 years, so runs stay far
  // from extinction, where the logarithm of the ratio would have no value.
  const CommandResult result = study(
      dir, {"--seed", "4", "--n-sim", "200", "--n-ini", "200", "--rmax", "0", "--smax", "0.98",
            "--alpha-s", "0", "--max-age", "200", "--projection", "--csv", "t.csv", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const auto rows = parse_csv(read_file(dir.file("t.csv")));
  ASSERT_EQ(rows.size(), 1u);
  // A count of 0 means that the column is absent, not that its cell is empty.
  EXPECT_EQ(rows[0].count("ev_smax"), 0u);
  EXPECT_EQ(rows[0].count("catastrophe_year_share"), 0u);
  // Nothing is born: the matrix's eigenvalue is 0 and its logarithm has no value.
  EXPECT_EQ(rows[0].at("det_lambda"), "0");
  EXPECT_EQ(rows[0].at("det_r"), "");
  // The projection without births dies out: no equilibrium.
  EXPECT_EQ(rows[0].at("det_n_equilibrium"), "");
  // Each animal survives a year with probability 0.98 (alpha-s 0: no density dependence), and none
  // reaches the maximum age within 100 years: ln(N_t / N_(t-1)) has mean ln 0.98, up to a bias
  // of about -0.02 / (2 N) and a standard error of about 0.0001 over 20000 years.
  EXPECT_NEAR(std::stod(rows[0].at("r_stochastic")), std::log(0.98), 0.001);
}

TEST(ZentrelStudyScenario, DesignColumnsCarryTheScenarioAndQuotedYearLists) {
  TempDir dir;
  // The temporary stream closes at the end of this statement, so the design is on disk before the
  // study starts. The header mixes hyphens and underscores to show that both spellings are read,
  // and the quotes keep 1,5-7 in one cell.
  std::ofstream(dir.file("d.csv")) << "smax,catastrophe-p,catastrophe_s,supplement-years,"
                                      "supplement-females\n"
                                      "0.9,0.5,0,\"1,5-7\",3\n"
                                      "0.9,0,1,none,0\n";
  const CommandResult result = study(
      dir, {"--seed", "5", "--n-sim", "10", "--design", "d.csv", "--csv", "t.csv", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const auto rows = parse_csv(read_file(dir.file("t.csv")));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("supplement_years"), "1,5-7");
  EXPECT_EQ(rows[0].at("supplement_females"), "3");
  // The second row's settings are all idle, yet it keeps its scenario cells because the table has
  // one header for both rows.
  EXPECT_EQ(rows[1].at("catastrophe_p"), "0");
}

TEST(ZentrelStudyScenario, AnLhsStudyRanksAScenarioParameterBesideTheNine) {
  TempDir dir;
  // The fixed catastrophe-s of 0.3 gives the sampled probability an effect; with both factors at 1
  // a catastrophe would change nothing.
  const CommandResult result =
      study(dir, {"--seed", "9", "--n-sim", "30", "--sample", "lhs:24", "--smax", "0.85..0.97",
                  "--catastrophe-p", "0..0.5", "--catastrophe-s", "0.3", "--sensitivity", "s.csv",
                  "--csv", "t.csv", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::string ranking = read_file(dir.file("s.csv"));
  EXPECT_THAT(ranking, HasSubstr("catastrophe_p,p_extinct"));
  const auto rows = parse_csv(read_file(dir.file("t.csv")));
  ASSERT_EQ(rows.size(), 24u);
  // One value in each of the 24 strata of [0, 0.5].
  std::vector<int> strata(24, 0);
  for (const CsvRow& row : rows) {
    const double p = std::stod(row.at("catastrophe_p"));
    // These bounds must be asserted before the value is used as an index into strata.
    ASSERT_GE(p, 0.0);
    ASSERT_LE(p, 0.5);
    // A p of 0.26 gives 0.26 / 0.5 x 24 = 12.48, so stratum 12. The upper end 0.5 gives 24, which
    // the minimum brings back to the last stratum, 23.
    ++strata[std::min(23, static_cast<int>(p / 0.5 * 24))];
  }
  // With 24 rows, a count of exactly 1 everywhere means that no stratum was missed or drawn twice.
  EXPECT_EQ(strata, std::vector<int>(24, 1));
}

TEST(ZentrelStudyScenario, MvpRunsItsCandidatesWithTheScenario) {
  TempDir dir;
  // A catastrophe every year that no animal survives: every candidate dies out in year 1.
  const CommandResult result =
      study(dir, {"mvp", "--seed", "2", "--max-n", "8", "--n-sim", "20", "--max-runs", "20",
                  "--catastrophe-p", "1", "--catastrophe-s", "0", "--json", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const json report = parse_json(result.out);
  // When no candidate passes, the report still holds the mvp key, with null as its value, and the
  // command exits with 0.
  EXPECT_TRUE(json_at(report, "/mvp").is_null());
  const json& candidates = json_at(report, "/candidates");
  // Without this, an empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(candidates.empty());
  for (const json& candidate : candidates) {
    EXPECT_EQ(candidate.at("extinct_runs"), candidate.at("runs"));
    EXPECT_EQ(candidate.at("verdict"), "fails");
  }
  // An ev-smax of 0.3 beside smax 0.95 is refused, whereas the first test's 0.03 beside the same
  // smax runs. The message must name the option, and stdout must stay empty.
  const CommandResult refused =
      study(dir, {"mvp", "--smax", "0.95", "--ev-smax", "0.3", "--quiet"});
  EXPECT_EQ(refused.exit_status, 2);
  EXPECT_THAT(refused.err, HasSubstr("--ev-smax"));
  EXPECT_EQ(refused.out, "");
}

}  // namespace
}  // namespace zentrel
