// The confidence sequence of a candidate: its ends where the mixture reaches 1 / alpha, worked
// out by hand where the mixture has a closed form, and its verdicts keeping their 5% error over
// up to a thousand looks, where a Wilson interval looked at as often does not.

#include "study/mvp_confidence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "study/mvp_candidate.h"

namespace zentrel {
namespace {

const double kLog20 = std::log(20.0);

TEST(MvpConfidence, MixtureIsTheBetaIntegralOverTheLikelihood) {
  struct Case {
    int64_t extinct, runs;
    double p;
  };
  for (const Case c : {Case{0, 1, 0.5}, Case{3, 10, 0.2}, Case{29, 31, 0.9},
                       Case{500, 10'000, 0.05}, Case{4'321, 100'000, 0.04}}) {
    const double s = static_cast<double>(c.extinct);
    const double f = static_cast<double>(c.runs - c.extinct);
    const double beta = std::lgamma(s + 1) + std::lgamma(f + 1) - std::lgamma(s + f + 2);
    const double expected = beta - s * std::log(c.p) - f * std::log(1 - c.p);
    EXPECT_NEAR(log_mixture(c.extinct, c.runs, c.p), expected, 1e-9 * (1 + std::fabs(expected)))
        << c.extinct << " of " << c.runs;
  }
  // One run that died out: B(2, 1) / p = 1 / (2 p).
  EXPECT_NEAR(log_mixture(1, 1, 0.25), std::log(2.0), 1e-14);
}

TEST(MvpConfidence, NoneOrAllExtinctHaveClosedFormEnds) {
  // No run of n died out: M_n(p) = 1 / ((n + 1) (1 - p)^n) reaches 20 at 1 - (20 (n + 1))^(-1/n);
  // every run died out: the mirror image.
  for (const int64_t n : {1, 7, 100, 5'000, 100'000}) {
    const double end =
        1 - std::pow(20.0 * static_cast<double>(n + 1), -1.0 / static_cast<double>(n));
    const auto none = confidence_sequence(0, n);
    const auto all = confidence_sequence(n, n);
    ASSERT_TRUE(none && all);
    EXPECT_EQ(none->low, 0.0);
    EXPECT_NEAR(none->high, end, 1e-9 * end) << n;
    EXPECT_EQ(all->high, 1.0);
    EXPECT_NEAR(all->low, 1 - end, 1e-9 * end) << n;
  }
  EXPECT_FALSE(confidence_sequence(0, 0));
}

TEST(MvpConfidence, EndsAreWhereTheMixtureReachesOneOverAlphaAndCoverTheSet) {
  for (const auto& [extinct, runs] : {std::pair<int64_t, int64_t>{1, 10},
                                      {5, 100},
                                      {480, 10'000},
                                      {9'000, 10'000},
                                      {5'000, 100'000}}) {
    const auto interval = confidence_sequence(extinct, runs);
    ASSERT_TRUE(interval);
    for (const double end : {interval->low, interval->high}) {
      EXPECT_NEAR(log_mixture(extinct, runs, end), kLog20, 1e-6) << extinct << " of " << runs;
      EXPECT_TRUE(outside_sequence(extinct, runs, end));
    }
    const double estimate = static_cast<double>(extinct) / static_cast<double>(runs);
    EXPECT_FALSE(outside_sequence(extinct, runs, estimate));
    EXPECT_FALSE(outside_sequence(extinct, runs, std::nextafter(interval->low, 1.0)));
    EXPECT_FALSE(outside_sequence(extinct, runs, std::nextafter(interval->high, 0.0)));
    // Valid at every n at once, it is wider than the fixed-n Wilson interval.
    const auto wilson = wilson_interval_95(extinct, runs);
    EXPECT_LT(interval->low, wilson->low);
    EXPECT_GT(interval->high, wilson->high);
  }
}

// The share of searches, each looking after every block of 100 Bernoulli(p) runs for up to 1,000
// blocks, whose verdict on `risk` is wrong: Meets while p >= risk or Fails while p <= risk.
struct WrongShares {
  double sequence = 0;
  double wilson = 0;  // the same draws judged by the Wilson interval at every look
};

WrongShares wrong_verdicts(double p, double risk, int searches, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::binomial_distribution<int64_t> block(100, p);
  const auto wrong = [&](Verdict verdict) {
    return (verdict == Verdict::Meets && p >= risk) || (verdict == Verdict::Fails && p <= risk);
  };
  int sequence_wrong = 0;
  int wilson_wrong = 0;
  for (int search = 0; search < searches; ++search) {
    int64_t extinct = 0;
    bool wilson_done = false;
    Verdict verdict = Verdict::Undecided;
    for (int64_t runs = 100; runs <= 100'000 && verdict == Verdict::Undecided; runs += 100) {
      extinct += block(random);
      verdict = sequential_verdict(extinct, runs, risk);
      const auto wilson = wilson_interval_95(extinct, runs);
      if (!wilson_done && (wilson->high < risk || wilson->low > risk)) {
        wilson_done = true;
        wilson_wrong += wrong(wilson->high < risk ? Verdict::Meets : Verdict::Fails) ? 1 : 0;
      }
    }
    sequence_wrong += wrong(verdict) ? 1 : 0;
  }
  return {sequence_wrong / static_cast<double>(searches),
          wilson_wrong / static_cast<double>(searches)};
}

struct ErrorCase {
  const char* name;
  double p, risk;
};

class MvpVerdictError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MvpVerdictError, WrongInAtMostFivePercentOfTwoThousandSearches) {
  const auto [name, p, risk] = GetParam();
  const WrongShares shares = wrong_verdicts(p, risk, 2'000, 20270102);
  EXPECT_LE(shares.sequence, 0.05) << name;
  // The draws are hard enough to judge that looking at a Wilson interval after every block errs
  // more often than its 5%.
  EXPECT_GT(shares.wilson, 0.05) << name;
}

INSTANTIATE_TEST_SUITE_P(NearTheRisk, MvpVerdictError,
                         ::testing::Values(ErrorCase{"JustAbove", 0.051, 0.05},
                                           ErrorCase{"AtTheRisk", 0.05, 0.05},
                                           ErrorCase{"JustBelow", 0.049, 0.05},
                                           ErrorCase{"JustAboveATenth", 0.102, 0.1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MvpVerdict, FollowsTheSequenceAndTheSideOfTheEstimate) {
  EXPECT_EQ(sequential_verdict(0, 0, 0.05), Verdict::Undecided);
  // No deaths: M_n(0.05) = 1 / ((n + 1) 0.95^n) first reaches 20 at n = 158.
  EXPECT_EQ(sequential_verdict(0, 157, 0.05), Verdict::Undecided);
  EXPECT_EQ(sequential_verdict(0, 158, 0.05), Verdict::Meets);
  EXPECT_EQ(sequential_verdict(100, 100, 0.05), Verdict::Fails);
  EXPECT_EQ(sequential_verdict(5, 100, 0.05), Verdict::Undecided);
  for (const auto& [extinct, runs] : {std::pair<int64_t, int64_t>{300, 10'000},
                                      {700, 10'000},
                                      {470, 10'000},
                                      {4'000, 100'000},
                                      {6'000, 100'000}}) {
    const auto interval = *confidence_sequence(extinct, runs);
    const Verdict verdict = sequential_verdict(extinct, runs, 0.05);
    EXPECT_EQ(verdict == Verdict::Meets, interval.high < 0.05) << extinct << " of " << runs;
    EXPECT_EQ(verdict == Verdict::Fails, interval.low > 0.05) << extinct << " of " << runs;
  }
}

}  // namespace
}  // namespace zentrel
