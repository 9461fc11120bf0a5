// What zentrel-study mvp prints: the answer against the accepted risk, which is the search's own
// unless told otherwise, and the rule of the blocks' seeds.

#include "study_output/mvp_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zentrel {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

Candidate candidate(int32_t n_ini, int64_t runs, int64_t extinct, Verdict verdict) {
  Candidate c;
  c.n_ini = n_ini;
  c.runs = runs;
  c.extinct_runs = extinct;
  c.verdict = verdict;
  c.block_seeds.assign(static_cast<std::size_t>(runs / 100), 1000u + static_cast<uint32_t>(n_ini));
  return c;
}

// Candidate 4 meets the risk, 3 below it fails, 5 above it meets.
MvpResult found_four() {
  MvpResult result;
  result.candidates = {candidate(3, 300, 30, Verdict::Fails), candidate(4, 200, 2, Verdict::Meets),
                       candidate(5, 200, 1, Verdict::Meets)};
  result.mvp = 4;
  return result;
}

TEST(MvpReportText, DefaultsToTheSearchsRisk) {
  EXPECT_EQ(MvpReportContext{}.risk, MvpSettings{}.risk);
  EXPECT_EQ(kMvpDefaultRisk, 0.05);  // as the command's help and the README give it
  MvpReportContext context;
  context.max_n = 16;
  EXPECT_THAT(mvp_report_text(MvpResult{}, context),
              StartsWith("No N_INI from 1 to 16 was found to keep the extinction risk at most "
                         "0.05 within 100 years.\n"));
  EXPECT_THAT(mvp_report_json(MvpResult{}, context), HasSubstr("\"risk\": 0.05,"));
}

TEST(MvpReportText, GivesTheAnswerTheCandidateBelowAndTheSeedsRule) {
  const MvpReportContext context{0.1, 5, 100, 64};
  const std::string text = mvp_report_text(found_four(), context);
  EXPECT_THAT(text, StartsWith("Minimum viable population (extinction risk at most 0.1 within 100 "
                               "years): N_INI 4\n  N_INI 4: estimate 0.01,"));
  EXPECT_THAT(text, HasSubstr("200 runs (meets)\n  N_INI 3: estimate 0.1,"));
  EXPECT_THAT(text, HasSubstr("No candidate tested above the answer fails the risk.\n"));
  // Block b of candidate N_INI is batch 2^20 N_INI + b of the seed.
  EXPECT_THAT(text, HasSubstr("Runs: 700 over 3 candidates, in blocks of 100. Seed 5: block b of "
                              "candidate N_INI is seeded with the low 32 bits of SplitMix64(5 + "
                              "1048576 N_INI + b).\n"));
  EXPECT_THAT(text, HasSubstr("         3  fails           300        30        0.1"));

  const std::string json = mvp_report_json(found_four(), context);
  EXPECT_THAT(json, StartsWith("{\"mvp\": 4, \"risk\": 0.1, \"estimate\": 0.01, "));
  EXPECT_THAT(json, HasSubstr("\"seed\": 5, \"block_runs\": 100, \"below\": {\"n_ini\": 3, "));
}

// For each number of runs, the candidates nearest the risk that the sequence still decides: their
// interval's end lies just beside the risk.
std::vector<Candidate> decided_at_the_edge(double risk) {
  std::vector<Candidate> edge;
  for (const int64_t runs : {200, 1'000, 3'000, 10'000, 30'000, 100'000}) {
    const auto at_risk = static_cast<int64_t>(risk * static_cast<double>(runs));
    int64_t fails = at_risk;
    while (sequential_verdict(fails, runs, risk) != Verdict::Fails) ++fails;
    int64_t meets = at_risk;
    while (meets >= 0 && sequential_verdict(meets, runs, risk) != Verdict::Meets) --meets;
    edge.push_back(candidate(static_cast<int32_t>(edge.size() + 1), runs, fails, Verdict::Fails));
    if (meets >= 0)
      edge.push_back(candidate(static_cast<int32_t>(edge.size() + 1), runs, meets, Verdict::Meets));
  }
  return edge;
}

TEST(MvpReportText, EveryRowsEndsLieOnTheSideOfTheRiskItsVerdictSays) {
  for (const double risk : {0.05, 0.1, 0.01}) {
    MvpResult result;
    result.candidates = decided_at_the_edge(risk);
    const MvpReportContext context{risk, 1, 100, 64};
    std::istringstream text(mvp_report_text(result, context));
    std::string line;
    int rows = 0;
    while (std::getline(text, line)) {
      std::istringstream row(line);
      int n = 0;
      std::string verdict;
      long long runs = 0;
      long long extinct = 0;
      double estimate = 0;
      double low = 0;
      double high = 0;
      if (!(row >> n >> verdict >> runs >> extinct >> estimate >> low >> high)) continue;
      ++rows;
      const Interval interval = *confidence_sequence(extinct, runs);
      EXPECT_LE(low, interval.low) << line;  // rounded outward
      EXPECT_GE(high, interval.high) << line;
      if (verdict == "fails") {
        EXPECT_GT(low, risk) << line;
      }
      if (verdict == "meets") {
        EXPECT_LT(high, risk) << line;
      }
    }
    EXPECT_EQ(rows, static_cast<int>(result.candidates.size()));
  }
}

TEST(MvpReportText, NamesTheConfidenceSequence) {
  const std::string text = mvp_report_text(found_four(), MvpReportContext{0.1, 5, 100, 64});
  EXPECT_THAT(text, HasSubstr("N_INI 4: estimate 0.01, 95% confidence sequence "));
  EXPECT_THAT(mvp_report_json(found_four(), MvpReportContext{0.1, 5, 100, 64}),
              HasSubstr("\"confidence_sequence_95\": {\"low\": "));
}

// The sequences' level follows the goals: 95% with one, 97.5% with both, in the text's lines and
// the JSON's keys, and only both goals state the joint error.
TEST(MvpReportText, NamesTheLevelOfTheGoalsSequences) {
  struct Case {
    bool risk_goal;
    bool gene_goal;
    const char* text;  // on the answer's line
    const char* key;   // the risk's sequence
    const char* kept_key;
    bool joint;
  };
  const Case cases[] = {
      {true, false, "95% confidence sequence", "\"confidence_sequence_95\"", nullptr, false},
      {false, true, "95% confidence sequence", "\"confidence_sequence_95\"",
       "\"retained_sequence_95\"", false},
      {true, true, "97.5% confidence sequence", "\"confidence_sequence_975\"",
       "\"retained_sequence_975\"", true},
  };
  MvpResult result = found_four();
  for (Candidate& c : result.candidates) c.retained_sum = 0.8 * static_cast<double>(c.runs);
  for (const Case& c : cases) {
    MvpReportContext context{0.1, 5, 100, 64};
    context.risk_goal = c.risk_goal;
    if (c.gene_goal) context.gene_goal = 0.5;
    const std::string text = mvp_report_text(result, context);
    const std::string json = mvp_report_json(result, context);
    EXPECT_THAT(text, HasSubstr(c.text)) << c.risk_goal << c.gene_goal;
    // "97.5%" does not hold "95%": no line keeps the other level.
    EXPECT_EQ(text.find(c.joint ? "95%" : "97.5%"), std::string::npos) << text;
    EXPECT_THAT(json, HasSubstr(c.key));
    EXPECT_EQ(json.find(c.joint ? "_95\"" : "_975\""), std::string::npos) << json;
    if (c.kept_key) {
      EXPECT_THAT(json, HasSubstr(c.kept_key));
    }
    EXPECT_EQ(json.find("\"joint_error\": 0.05,") != std::string::npos, c.joint) << json;
  }
}

// With gene diversity a candidate's line gives its verdict on the goals together, and the risk's
// line a verdict only where the risk is a goal: 60 of 1000 extinct fails a risk of 0.01 (ln M =
// 54.8), and 800 kept of 1000 (0.8 -+ 0.0578, rounded outward) meets a goal of 0.5.
TEST(MvpReportText, GivesAVerdictOnlyBesideAGoal) {
  Candidate c = candidate(4, 1000, 60, Verdict::Meets);
  c.retained_sum = 800.0;
  MvpResult result;
  result.candidates = {c};
  result.mvp = 4;
  MvpReportContext context{0.01, 5, 100, 64};
  context.risk_goal = false;
  context.gene_goal = 0.5;
  const std::string alone = mvp_report_text(result, context);
  EXPECT_THAT(alone, HasSubstr("\n  N_INI 4: meets the goal, 1000 runs\n"
                               "    extinction risk (not a goal): estimate 0.06, 95% confidence "
                               "sequence "));
  EXPECT_THAT(alone, HasSubstr("\n    gene diversity kept: estimate 0.8, 95% confidence sequence "
                               "0.7421 to 0.8579 (meets)\n"));
  const std::size_t risk_line = alone.find("    extinction risk");
  const std::string line = alone.substr(risk_line, alone.find('\n', risk_line) - risk_line);
  EXPECT_EQ(line.find("meets"), std::string::npos) << line;
  EXPECT_EQ(line.find("fails"), std::string::npos) << line;
  const std::string alone_json = mvp_report_json(result, context);
  EXPECT_EQ(alone_json.find("risk_verdict"), std::string::npos);
  EXPECT_THAT(alone_json, HasSubstr("\"verdict\": \"meets\", \"retained_verdict\": \"meets\""));

  result.candidates[0].verdict = Verdict::Fails;
  context.risk_goal = true;
  const std::string both = mvp_report_text(result, context);
  EXPECT_THAT(both, HasSubstr("  N_INI 4: fails a goal, 1000 runs\n    extinction risk: estimate "
                              "0.06, 97.5% confidence sequence "));
  EXPECT_THAT(both, HasSubstr(" (fails)\n    gene diversity kept: estimate 0.8, 97.5% "));
  EXPECT_THAT(both, HasSubstr(" (meets)\n"));
  EXPECT_THAT(mvp_report_json(result, context),
              HasSubstr("\"verdict\": \"fails\", \"risk_verdict\": \"fails\", "
                        "\"retained_verdict\": \"meets\""));
}

}  // namespace
}  // namespace zentrel
