// The verdict on two goals together: each goal's sequence at 97.5%, so that a candidate judged on
// both is wrong at most 5% of the time (the union bound), while one goal alone keeps its 95%.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "study/mvp_candidate.h"
#include "study/mvp_level.h"

namespace zentrel {
namespace {

MvpSettings both_goals(double risk, double goal) {
  MvpSettings settings;
  settings.risk = risk;
  settings.risk_goal = true;
  settings.gene_goal = goal;
  return settings;
}

TEST(MvpLevel, HalvesTheErrorOnlyWithBothGoals) {
  EXPECT_EQ(goal_alpha(true, false), 0.05);
  EXPECT_EQ(goal_alpha(false, true), 0.05);
  EXPECT_EQ(goal_alpha(true, true), 0.025);
  EXPECT_EQ(level_text(0.05), "95%");
  EXPECT_EQ(level_text(0.025), "97.5%");
  EXPECT_EQ(level_key(0.05), "95");
  EXPECT_EQ(level_key(0.025), "975");
  EXPECT_EQ(both_goals(0.05, 0.5).alpha(), 0.025);
  EXPECT_EQ(MvpSettings{}.alpha(), 0.05);
}

// Counts that one goal's 95% sequence decides and its 97.5% one does not. 25 of 1000 extinct
// against 0.05: ln M = ln B(26, 976) - 25 ln 0.05 - 975 ln 0.95 = 3.608, between ln 20 = 2.996
// and ln 40 = 3.689. A sum of 560 kept of 1000 against 0.5: D = 60, between the half-widths
// sqrt(1000 (ln 20 + ln 2 / 2)) = 57.8 and sqrt(1000 (ln 40 + ln 2 / 2)) = 63.5.
TEST(MvpLevel, BothGoalsTakeEachVerdictOnTheWiderSequence) {
  EXPECT_EQ(sequential_verdict(25, 1000, 0.05), Verdict::Meets);
  EXPECT_EQ(sequential_verdict(25, 1000, 0.05, 0.025), Verdict::Undecided);
  EXPECT_EQ(retained_verdict(560.0, 1000, 0.5), Verdict::Meets);
  EXPECT_EQ(retained_verdict(560.0, 1000, 0.5, 0.025), Verdict::Undecided);

  Candidate candidate;
  candidate.runs = 1000;
  candidate.extinct_runs = 25;
  candidate.retained_sum = 900.0;  // far above the goal at either level
  EXPECT_EQ(combined_verdict(both_goals(0.05, 0.5), candidate), Verdict::Undecided);
  MvpSettings risk_only;
  EXPECT_EQ(combined_verdict(risk_only, candidate), Verdict::Meets);

  candidate.extinct_runs = 0;
  candidate.retained_sum = 560.0;
  EXPECT_EQ(combined_verdict(both_goals(0.05, 0.5), candidate), Verdict::Undecided);
  MvpSettings gene_only = both_goals(0.05, 0.5);
  gene_only.risk_goal = false;
  EXPECT_EQ(combined_verdict(gene_only, candidate), Verdict::Meets);
}

// Many searches of one candidate with both goals, looked at after every block of 100 runs up to
// 20000. A run dies out with probability p and keeps nothing; one that lives keeps a share drawn
// as a Bernoulli value (the widest spread a share can have) of mean q, so the mean kept is
// (1 - p) q. A joint verdict is wrong when it says "meets" while a goal is truly missed, or
// "fails" while both are truly met.
struct JointCase {
  const char* name;
  double p;     // against a risk of 0.05
  double kept;  // the mean kept, (1 - p) q, against a goal of 0.5
};

class MvpJointError : public testing::TestWithParam<JointCase> {};

TEST_P(MvpJointError, WrongJointVerdictsAtMostFivePercent) {
  const JointCase c = GetParam();
  constexpr double kRisk = 0.05, kGoal = 0.5;
  const MvpSettings settings = both_goals(kRisk, kGoal);
  std::mt19937_64 generator(20270102);
  std::bernoulli_distribution dies(c.p);
  std::bernoulli_distribution keeps(c.kept / (1 - c.p));
  constexpr int kSearches = 500;
  int wrong = 0;
  for (int search = 0; search < kSearches; ++search) {
    Candidate candidate;
    Verdict verdict = Verdict::Undecided;
    while (verdict == Verdict::Undecided && candidate.runs < 20000) {
      for (int run = 0; run < 100; ++run) {
        if (dies(generator))
          ++candidate.extinct_runs;
        else
          candidate.retained_sum += keeps(generator) ? 1.0 : 0.0;
      }
      candidate.runs += 100;
      verdict = combined_verdict(settings, candidate);
    }
    const bool truly_meets = c.p <= kRisk && c.kept >= kGoal;
    if ((verdict == Verdict::Meets && !truly_meets) || (verdict == Verdict::Fails && truly_meets))
      ++wrong;
  }
  EXPECT_LE(wrong, kSearches * 5 / 100) << c.name;
}

INSTANTIATE_TEST_SUITE_P(NearBothTargets, MvpJointError,
                         testing::Values(JointCase{"BothAtTheTargets", 0.05, 0.5},
                                         JointCase{"BothJustMet", 0.045, 0.51},
                                         JointCase{"RiskJustAbove", 0.055, 0.51},
                                         JointCase{"KeptJustBelow", 0.045, 0.49},
                                         JointCase{"BothJustMissed", 0.055, 0.49}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
