// The mvp report page with a goal on gene diversity: the goal in the sentences and parameters,
// each candidate's mean share kept with its confidence sequence (0.8 -+ 57.81 / 1000 at 1000
// runs keeping 800 in all), and no accepted risk where the risk is not a goal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "batch/parameter_texts.h"
#include "plots/mvp_page.h"

namespace zentrel {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

Candidate candidate(int32_t n_ini, double retained_sum, Verdict verdict) {
  Candidate c;
  c.n_ini = n_ini;
  c.runs = 1000;
  c.extinct_runs = 100;
  c.retained_sum = retained_sum;
  c.verdict = verdict;
  c.block_seeds = {7u};
  return c;
}

MvpPageRequest gene_request(bool risk_goal) {
  MvpPageRequest request;
  request.texts = initial_parameter_texts();
  request.risk_text = "0.05";
  request.max_n = 64;
  request.risk_goal = risk_goal;
  request.gene_text = "0.5";
  return request;
}

TEST(MvpGenePage, SaysTheGoalAndEachCandidatesShareKept) {
  MvpResult result;
  result.candidates = {candidate(3, 300.0, Verdict::Fails), candidate(4, 800.0, Verdict::Meets)};
  result.mvp = 4;
  const MvpPageRequest request = gene_request(false);
  const std::vector<std::string> findings = mvp_findings(result, request);
  ASSERT_GE(findings.size(), 3u);
  EXPECT_THAT(findings[0], HasSubstr("N_INI = 4"));
  EXPECT_THAT(findings[0], HasSubstr("gene diversity kept of at least 0.5"));
  EXPECT_THAT(findings[0], Not(HasSubstr("extinction risk at most")));
  EXPECT_THAT(findings[1], HasSubstr("kept 0.8000 of their gene diversity"));
  EXPECT_THAT(findings[1], HasSubstr("confidence sequence 0.7422 to 0.8578"));

  const ReportPage page = mvp_report_page(result, request);
  const ReportTable& table = page.tables.front();
  ASSERT_EQ(table.header.size(), 11u);
  EXPECT_EQ(table.rows[1][1], "meets the goal");
  EXPECT_EQ(table.rows[1][8], "0.8000");
  EXPECT_EQ(table.rows[0][10], "0.3578");
  bool risk_row = false;
  for (const auto& [label, value] : page.parameters) risk_row |= label.find("--risk") != label.npos;
  EXPECT_FALSE(risk_row);
}

// The verdict column says it is on the goals together; with both goals "the goal" would not.
TEST(MvpGenePage, TheVerdictNamesTheGoalsItIsOn) {
  MvpResult result;
  result.candidates = {candidate(3, 300.0, Verdict::Fails), candidate(4, 800.0, Verdict::Meets)};
  result.mvp = 4;
  const ReportPage both = mvp_report_page(result, gene_request(true));
  EXPECT_EQ(both.tables.front().rows[0][1], "fails a goal");
  EXPECT_EQ(both.tables.front().rows[1][1], "meets both goals");
  const ReportPage alone = mvp_report_page(result, gene_request(false));
  EXPECT_EQ(alone.tables.front().rows[0][1], "fails the goal");
}

TEST(MvpGenePage, WithTheRiskTooNamesBothGoals) {
  MvpResult result;
  result.candidates = {candidate(64, 300.0, Verdict::Fails)};
  const std::vector<std::string> findings = mvp_findings(result, gene_request(true));
  ASSERT_FALSE(findings.empty());
  EXPECT_THAT(findings[0], HasSubstr("No N_INI from 1 to 64"));
  EXPECT_THAT(findings[0], HasSubstr("and an extinction risk at most 0.05"));
}

// Each goal's sequence is at 97.5% with both goals, at 95% with one: the table's headings, the
// sentences and the chart's caption say which, and only both goals state the joint error.
TEST(MvpGenePage, NamesTheLevelOfEachGoalsSequence) {
  MvpResult result;
  result.candidates = {candidate(3, 300.0, Verdict::Fails), candidate(4, 800.0, Verdict::Meets)};
  result.mvp = 4;
  for (const bool risk_goal : {false, true}) {
    MvpPageRequest request = gene_request(risk_goal);
    request.chart_svg = "<svg/>";
    const std::string level = risk_goal ? "97.5%" : "95%";
    const ReportPage page = mvp_report_page(result, request);
    const ReportTable& table = page.tables.front();
    EXPECT_EQ(table.header[5], "P(extinction), " + level + " confidence sequence, low");
    EXPECT_EQ(table.header[10], "kept, " + level + " confidence sequence, high");
    EXPECT_THAT(page.findings[1], HasSubstr("(" + level + " confidence sequence"));
    EXPECT_THAT(page.charts.front().caption, HasSubstr("its " + level + " confidence sequence"));
    bool joint = false;
    for (const std::string& finding : page.findings)
      joint |= finding.find("both together is wrong with probability at most 5%") != finding.npos;
    EXPECT_EQ(joint, risk_goal);
  }
}

}  // namespace
}  // namespace zentrel
