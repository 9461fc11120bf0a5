// The confidence sequence of a bounded mean and the verdicts on a goal of gene diversity kept:
// its width by hand, its coverage over many sequential searches, and how two goals combine.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "study/mean_sequence.h"
#include "study/mvp_candidate.h"

namespace zentrel {
namespace {

// c = 0.004, V = n / 4: at n = 1000, 1 + c V = 2 and w = sqrt(2 * 2 / 0.004 * (ln 20 + ln 2 / 2)).
TEST(MeanSequence, HalfWidthIsTheMixtureBoundWorkedByHand) {
  EXPECT_NEAR(mean_sequence_half_width(1000, 0.05),
              std::sqrt(1000.0 * (std::log(20.0) + 0.5 * std::log(2.0))), 1e-9);
  EXPECT_NEAR(mean_sequence_half_width(1000, 0.05), 57.8127, 1e-3);
  // It grows with n, but slower than n: the interval on the mean narrows.
  EXPECT_LT(mean_sequence_half_width(100, 0.05), mean_sequence_half_width(10000, 0.05));
  EXPECT_GT(mean_sequence_half_width(100, 0.05) / 100, mean_sequence_half_width(10000, 0.05) / 1e4);
}

TEST(MeanSequence, IntervalHoldsTheMeanAndStaysInTheUnitRange) {
  const auto interval = mean_sequence(600.0, 1000, 0.05);
  ASSERT_TRUE(interval.has_value());
  EXPECT_NEAR(interval->low, 0.6 - 0.0578127, 1e-6);
  EXPECT_NEAR(interval->high, 0.6 + 0.0578127, 1e-6);
  const auto all_kept = mean_sequence(10.0, 10, 0.05);
  EXPECT_EQ(all_kept->high, 1.0);
  EXPECT_EQ(mean_sequence(0.0, 10, 0.05)->low, 0.0);
  EXPECT_FALSE(mean_sequence(0.0, 0, 0.05).has_value());
}

TEST(RetainedVerdict, DecidesOnlyOnceTheGoalLeavesTheSequence) {
  EXPECT_EQ(retained_verdict(800.0, 1000, 0.5), Verdict::Meets);
  EXPECT_EQ(retained_verdict(200.0, 1000, 0.5), Verdict::Fails);
  EXPECT_EQ(retained_verdict(520.0, 1000, 0.5), Verdict::Undecided);  // 20 < w = 57.8
  EXPECT_EQ(retained_verdict(0.0, 0, 0.5), Verdict::Undecided);
}

// Many searches of one candidate, looked at after every block of 100 runs up to 20000: whatever
// the true mean near the goal, a verdict on the wrong side comes at most 5% of the time. Each
// run's share is a Bernoulli value (the widest spread a mean in [0, 1] can have) or a uniform
// one scaled to the mean.
struct CoverageCase {
  const char* name;
  double mean;
  double goal;
  bool bernoulli;
};

class RetainedCoverage : public testing::TestWithParam<CoverageCase> {};

TEST_P(RetainedCoverage, WrongVerdictsAtMostFivePercent) {
  const CoverageCase c = GetParam();
  std::mt19937_64 generator(20270102);
  std::bernoulli_distribution coin(c.mean);
  std::uniform_real_distribution<double> uniform(0.0, 2.0 * c.mean);
  constexpr int kSearches = 400;
  int wrong = 0;
  for (int search = 0; search < kSearches; ++search) {
    double sum = 0.0;
    int64_t runs = 0;
    Verdict verdict = Verdict::Undecided;
    while (verdict == Verdict::Undecided && runs < 20000) {
      for (int run = 0; run < 100; ++run) sum += c.bernoulli ? coin(generator) : uniform(generator);
      runs += 100;
      verdict = retained_verdict(sum, runs, c.goal);
    }
    const bool truly_meets = c.mean >= c.goal;
    if ((verdict == Verdict::Meets && !truly_meets) || (verdict == Verdict::Fails && truly_meets))
      ++wrong;
  }
  EXPECT_LE(wrong, kSearches * 5 / 100) << c.name;
}

INSTANTIATE_TEST_SUITE_P(MeansNearTheGoal, RetainedCoverage,
                         testing::Values(CoverageCase{"AtTheGoal", 0.5, 0.5, true},
                                         CoverageCase{"JustBelow", 0.49, 0.5, true},
                                         CoverageCase{"JustAbove", 0.51, 0.5, true},
                                         CoverageCase{"HighGoalJustBelow", 0.89, 0.9, true},
                                         CoverageCase{"UniformJustBelow", 0.39, 0.4, false},
                                         CoverageCase{"UniformAtTheGoal", 0.4, 0.4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A candidate must meet every goal asked for; failing one fails it.
TEST(CombinedVerdict, MeetsOnlyWhenEveryGoalIsMet) {
  struct Case {
    bool risk_goal;
    int64_t extinct;  // of 1000 runs, against a risk of 0.05
    double retained;  // summed over the 1000 runs, against a goal of 0.5
    Verdict expected;
  };
  const Case cases[] = {
      {true, 0, 800.0, Verdict::Meets},      {true, 0, 200.0, Verdict::Fails},
      {true, 500, 800.0, Verdict::Fails},    {true, 50, 800.0, Verdict::Undecided},
      {true, 0, 520.0, Verdict::Undecided},  {false, 500, 800.0, Verdict::Meets},
      {false, 0, 520.0, Verdict::Undecided},
  };
  for (const Case& c : cases) {
    MvpSettings settings;
    settings.risk = 0.05;
    settings.risk_goal = c.risk_goal;
    settings.gene_goal = 0.5;
    Candidate candidate;
    candidate.runs = 1000;
    candidate.extinct_runs = c.extinct;
    candidate.retained_sum = c.retained;
    EXPECT_EQ(combined_verdict(settings, candidate), c.expected)
        << c.risk_goal << " " << c.extinct << " " << c.retained;
  }
  // Without a goal on gene diversity, the risk alone decides, as it always has.
  MvpSettings risk_only;
  Candidate candidate;
  candidate.runs = 1000;
  EXPECT_EQ(combined_verdict(risk_only, candidate), Verdict::Meets);
}

}  // namespace
}  // namespace zentrel
