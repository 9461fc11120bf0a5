// Genetics' yearly means in a study's curves: the founders' gene diversity 1 - 1/(2N) in year 0,
// its fall by drift, the last year against the horizon's measures in the table, and no columns
// where genetics is off.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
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
using ::testing::Not;
using testing::parse_csv;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

// The curves' columns, and the table's measures at the horizon they end at.
const std::vector<std::string> kCurveKeys = {"year_gene_diversity", "year_inbreeding_mean",
                                             "year_alleles_mean"};
const std::vector<std::string> kHorizonKeys = {"gene_diversity", "inbreeding_mean", "alleles_mean"};

struct Study {
  std::vector<CsvRow> curves;
  std::vector<CsvRow> table;
};

Study run_study(std::vector<std::string> args) {
  TempDir dir;
  args.insert(args.end(), {"--curves", "c.csv", "--csv", "t.csv", "--quiet"});
  const CommandResult result = run_command(ZENTREL_STUDY_EXE, dir.path(), args);
  EXPECT_EQ(result.exit_status, 0) << result.err;
  return {parse_csv(read_file(dir.file("c.csv"))), parse_csv(read_file(dir.file("t.csv")))};
}

// 40 founders, each with two alleles of its own at every locus: in year 0 every allele is 1 of
// 80 copies, so the gene diversity is 1 - 80 / 80^2 = 1 - 1/(2 N_INI), 80 alleles per locus and F
// 0. A population of at most K = 40 loses about 1/(2 Ne) of it a generation, Ne below 40; no
// animal lives past MAX_AGE 10, so 30 years are 3 generations at least: at most (1 - 1/80)^3 =
// 0.963 of it is left on average, and inbreeding has risen.
TEST(ZentrelStudyGeneticCurves, StartAtTheFoundersDiversityAndFallByDrift) {
  const Study s = run_study({"--seed", "9", "--n-sim", "20", "--n-ini", "40", "--k", "40", "--loci",
                             "20", "--years", "30"});
  ASSERT_EQ(s.curves.size(), 31u);
  const CsvRow& start = s.curves.front();
  EXPECT_EQ(start.at("year"), "0");
  EXPECT_NEAR(std::stod(start.at("year_gene_diversity")), 1.0 - 1.0 / 80.0, 1e-12);
  EXPECT_EQ(std::stod(start.at("year_inbreeding_mean")), 0.0);
  EXPECT_EQ(std::stod(start.at("year_alleles_mean")), 80.0);
  const CsvRow& last = s.curves.back();
  ASSERT_EQ(last.at("year"), "30");
  const double kept = std::stod(last.at("year_gene_diversity")) / (1.0 - 1.0 / 80.0);
  EXPECT_LT(kept, 0.963);
  EXPECT_GT(kept, 0.2);
  EXPECT_GT(std::stod(last.at("year_inbreeding_mean")), 0.05);
  EXPECT_LT(std::stod(last.at("year_alleles_mean")), 40.0);
  // Drift only takes: over any five years the mean falls.
  for (std::size_t y = 5; y < s.curves.size(); ++y)
    EXPECT_LT(std::stod(s.curves[y].at("year_gene_diversity")),
              std::stod(s.curves[y - 5].at("year_gene_diversity")))
        << "year " << y;
}

// The last year's means and the horizon's measures are worked out by two routes over the same
// runs alive: the same numbers, to the byte; here with about half the runs dying out.
TEST(ZentrelStudyGeneticCurves, TheLastYearIsTheHorizonsMeasureOverTheSameRuns) {
  const Study s = run_study({"--seed", "2", "--n-sim", "30", "--n-ini", "10,40", "--k", "40",
                             "--loci", "20", "--years", "30", "--smax", "0.85"});
  ASSERT_EQ(s.table.size(), 2u);
  ASSERT_EQ(s.curves.size(), 62u);
  for (std::size_t set = 0; set < 2; ++set) {
    SCOPED_TRACE(set);
    const CsvRow& last = s.curves[set * 31 + 30];
    ASSERT_EQ(last.at("year"), "30");
    EXPECT_EQ(last.at("set"), s.table[set].at("set"));
    for (std::size_t k = 0; k < kCurveKeys.size(); ++k)
      EXPECT_EQ(last.at(kCurveKeys[k]), s.table[set].at(kHorizonKeys[k])) << kCurveKeys[k];
  }
}

// Genetics without loci: the mean F alone; the loci's columns stay blank.
TEST(ZentrelStudyGeneticCurves, WithoutLociOnlyTheMeanFHasValues) {
  const Study s =
      run_study({"--seed", "4", "--n-sim", "10", "--n-ini", "20", "--genetics", "--years", "5"});
  ASSERT_EQ(s.curves.size(), 6u);
  for (const CsvRow& year : s.curves) {
    EXPECT_EQ(year.at("year_gene_diversity"), "");
    EXPECT_EQ(year.at("year_alleles_mean"), "");
    EXPECT_NE(year.at("year_inbreeding_mean"), "");
  }
}

TEST(ZentrelStudyGeneticCurves, WithoutGeneticsTheCurvesHaveNoneOfItsColumns) {
  TempDir dir;
  const CommandResult result =
      run_command(ZENTREL_STUDY_EXE, dir.path(),
                  {"--seed", "6", "--n-sim", "4", "--catastrophe-p", "0,0.1", "--years", "5",
                   "--curves", "c.csv", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::string curves = read_file(dir.file("c.csv"));
  for (const std::string& key : kCurveKeys)
    EXPECT_THAT(curves.substr(0, curves.find('\n')), Not(HasSubstr(key))) << key;
}

// The chart of gene diversity by year is drawn, and in the report, only when some set has loci.
TEST(ZentrelStudyGeneticCurves, TheGeneDiversityChartComesWithLociOnly) {
  struct Case {
    std::vector<std::string> genetics;
    bool drawn;
  };
  for (const Case& c : {Case{{"--loci", "0,10"}, true}, Case{{"--genetics"}, false},
                        Case{{"--catastrophe-p", "0.1"}, false}}) {
    SCOPED_TRACE(c.genetics.front());
    TempDir dir;
    std::vector<std::string> args = {"--seed",  "3",     "--n-sim",  "6",      "--years", "10",
                                     "--plots", "plots", "--report", "r.html", "--quiet"};
    args.insert(args.end(), c.genetics.begin(), c.genetics.end());
    const CommandResult result = run_command(ZENTREL_STUDY_EXE, dir.path(), args);
    ASSERT_EQ(result.exit_status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(dir.file("plots/risk.svg")));
    EXPECT_EQ(std::filesystem::exists(dir.file("plots/gene_diversity.svg")), c.drawn);
    EXPECT_EQ(std::filesystem::exists(dir.file("plots/gene_diversity.png")), c.drawn);
    const std::string report = read_file(dir.file("r.html"));
    EXPECT_EQ(report.find("Mean gene diversity by year") != std::string::npos, c.drawn);
  }
}

}  // namespace
}  // namespace zentrel
