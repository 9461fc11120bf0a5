// zentrel-study with a scenario: its sets as lists, design columns and intervals, rows that
// replay with zentrel-batch, the refusals, and the study without a scenario unchanged.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/json_output.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::CommandResult;
using ::testing::HasSubstr;
using testing::json;
using testing::json_at;
using testing::parse_json;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

CommandResult study(const TempDir& dir, std::vector<std::string> args) {
  return run_command(ZENTREL_STUDY_EXE, dir.path(), args);
}

// RFC 4180 fields: quoted fields may hold commas.
std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

using CsvRow = std::map<std::string, std::string>;
std::vector<CsvRow> parse_csv(const std::string& text, std::vector<std::string>* header = nullptr) {
  std::istringstream in(text);
  std::string line;
  std::vector<CsvRow> rows;
  if (!std::getline(in, line)) return rows;
  const std::vector<std::string> names = csv_fields(line);
  if (header != nullptr) *header = names;
  while (std::getline(in, line)) {
    const auto fields = csv_fields(line);
    EXPECT_EQ(fields.size(), names.size()) << line;
    CsvRow row;
    for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
    rows.push_back(row);
  }
  return rows;
}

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
    std::string option = column;
    std::replace(option.begin(), option.end(), '_', '-');
    args.insert(args.end(), {"--" + option, row.at(column)});
  }
  for (const std::string& column : kScenarioOptions) {
    std::string option = column;
    std::replace(option.begin(), option.end(), '_', '-');
    args.insert(args.end(), {"--" + option, row.at(column)});
  }
  return args;
}

TEST(ZentrelStudyScenario, ListsVaryInsideTheNineAndEveryRowReplaysWithZentrelBatch) {
  TempDir dir;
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
  ASSERT_NE(n_sim, header.end());
  EXPECT_EQ(std::vector<std::string>(n_sim + 1, n_sim + 1 + 13), kScenarioOptions);
  // smax varies slowest, then catastrophe-p, then the harvest years.
  EXPECT_EQ(rows[0].at("smax"), "0.9");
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
    EXPECT_EQ(json_at(summary, "/extinct_runs").get<int>(), std::stoi(row.at("extinct_runs")));
    EXPECT_EQ(json_at(summary, "/mean_final_size").get<double>(), std::stod(row.at("final_mean")));
    EXPECT_EQ(json_at(summary, "/scenario/catastrophe_year_share").get<double>(),
              std::stod(row.at("catastrophe_year_share")));
    EXPECT_EQ(json_at(summary, "/scenario/harvest_shortfall_mean").get<double>(),
              std::stod(row.at("harvest_shortfall_mean")));
    EXPECT_EQ(json_at(summary, "/projection/r_stochastic").get<double>(),
              std::stod(row.at("r_stochastic")));
    EXPECT_EQ(json_at(summary, "/projection/det_lambda").get<double>(),
              std::stod(row.at("det_lambda")));
  }
  // Catastrophes in about a fifth of the years where their probability is 0.2, none elsewhere.
  EXPECT_EQ(rows[0].at("catastrophe_year_share"), "0");
  EXPECT_NEAR(std::stod(rows[2].at("catastrophe_year_share")), 0.2, 0.03);
}

TEST(ZentrelStudyScenario, ScenarioValuesThatChangeNothingGiveTheSameBytesAsNone) {
  std::string first_table, first_curves;
  const std::vector<std::vector<std::string>> idle = {
      {},
      {"--ev-smax", "0", "--catastrophe-p", "0"},
      {"--catastrophe-s", "0.5", "--ev-correlation", "0.3"},      // factors of no catastrophe
      {"--harvest-years", "10-20", "--supplement-females", "0"},  // years without animals
  };
  for (const auto& extra : idle) {
    TempDir dir;
    std::vector<std::string> args = {"--seed", "3",     "--n-sim",  "20",    "--smax", "0.9,0.95",
                                     "--csv",  "t.csv", "--curves", "c.csv", "--quiet"};
    args.insert(args.end(), extra.begin(), extra.end());
    const CommandResult result = study(dir, args);
    ASSERT_EQ(result.exit_status, 0) << result.err;
    const std::string table = read_file(dir.file("t.csv"));
    const std::string curves = read_file(dir.file("c.csv"));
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
  const CommandResult result = study(
      dir, {"--seed", "4", "--n-sim", "200", "--n-ini", "200", "--rmax", "0", "--smax", "0.98",
            "--alpha-s", "0", "--max-age", "200", "--projection", "--csv", "t.csv", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const auto rows = parse_csv(read_file(dir.file("t.csv")));
  ASSERT_EQ(rows.size(), 1u);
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
  EXPECT_EQ(rows[1].at("catastrophe_p"), "0");
}

TEST(ZentrelStudyScenario, AnLhsStudyRanksAScenarioParameterBesideTheNine) {
  TempDir dir;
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
    ASSERT_GE(p, 0.0);
    ASSERT_LE(p, 0.5);
    ++strata[std::min(23, static_cast<int>(p / 0.5 * 24))];
  }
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
  EXPECT_TRUE(json_at(report, "/mvp").is_null());
  const json& candidates = json_at(report, "/candidates");
  ASSERT_FALSE(candidates.empty());
  for (const json& candidate : candidates) {
    EXPECT_EQ(candidate.at("extinct_runs"), candidate.at("runs"));
    EXPECT_EQ(candidate.at("verdict"), "fails");
  }
  const CommandResult refused =
      study(dir, {"mvp", "--smax", "0.95", "--ev-smax", "0.3", "--quiet"});
  EXPECT_EQ(refused.exit_status, 2);
  EXPECT_THAT(refused.err, HasSubstr("--ev-smax"));
  EXPECT_EQ(refused.out, "");
}

struct BadScenario {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

class ZentrelStudyBadScenario : public ::testing::TestWithParam<BadScenario> {};

TEST_P(ZentrelStudyBadScenario, IsRefusedNamingWhereRunsNothingAndOverwritesNothing) {
  TempDir dir;
  std::ofstream(dir.file("old.csv")) << "keep me\n";
  std::ofstream(dir.file("bad-years.csv")) << "smax,harvest-years\n0.9,10-30\n0.9,5-101\n";
  std::ofstream(dir.file("bad-sd.csv")) << "smax,ev-smax\n0.9,0.1\n0.95, 0.25\n";
  auto args = GetParam().args;
  args.insert(args.end(), {"--n-sim", "5", "--csv", "old.csv"});
  const CommandResult result = study(dir, args);
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_THAT(result.err, HasSubstr(GetParam().message));
  EXPECT_EQ(read_file(dir.file("old.csv")), "keep me\n");
  EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZentrelStudyBadScenario,
    ::testing::Values(
        BadScenario{"YearsPastTheLastYear", {"--harvest-years", "10-101"}, "--harvest-years"},
        BadScenario{"YearsThatDoNotParse", {"--supplement-years", "10-x"}, "--supplement-years"},
        BadScenario{"EmptyYearAlternative", {"--harvest-years", "10;;20"}, "empty item 2"},
        BadScenario{
            "NegativeCount", {"--harvest-males", "-1"}, "--harvest-males cannot be negative"},
        BadScenario{"FactorBelowZero",
                    {"--catastrophe-s", "0,-0.5", "--catastrophe-p", "0.1"},
                    "--catastrophe-s"},
        BadScenario{"ProbabilityAboveOne", {"--catastrophe-p", "1.5"}, "--catastrophe-p"},
        BadScenario{"SdTheMeanDoesNotAllow",
                    {"--smax", "0.95", "--ev-smax", "0.1,0.3"},
                    "set 2: --ev-smax"},
        BadScenario{"CorrelationOutsideMinusOneToOne",
                    {"--ev-rmax", "0.1", "--ev-correlation", "-1.5"},
                    "--ev-correlation"},
        BadScenario{"IntervalWithoutSampling", {"--catastrophe-p", "0..0.5"}, "--sample lhs:N"},
        BadScenario{"YearListsInAnLhsStudy",
                    {"--sample", "lhs:10", "--smax", "0.8..0.9", "--harvest-years", "10;20"},
                    "--harvest-years"},
        BadScenario{"DesignYearsPastTheLastYear",
                    {"--design", "bad-years.csv"},
                    "bad-years.csv:3:5: --harvest-years"},
        BadScenario{"DesignSdTheMeanDoesNotAllow",
                    {"--design", "bad-sd.csv"},
                    "bad-sd.csv:3:7: --ev-smax"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
