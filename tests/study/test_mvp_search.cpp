/*
 * Runs the search for the smallest N_INI that meets a risk against made-up verdict curves, so no
 * simulation is needed and the right answer is known beforehand. The callback handed to the search
 * logs each size asked for and answers from the case's curve. The log and the returned candidates
 * are then checked against each other and against the expected answer. A separate test makes the
 * callback report an error partway.
 */
#include "study/mvp_search.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace zentrel {
namespace {

// A risk curve given as the verdict of every N_INI.
struct SearchCase {
  const char* name;
  int32_t max_n;
  std::function<Verdict(int32_t)> verdict;
  std::optional<int32_t> mvp;
  // Sizes above the answer that were tested and yet did not meet the risk, in ascending order.
  std::vector<int32_t> rising_again;
};

class MvpSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(MvpSearch, FindsTheAnswerTestsItsNeighboursAndNothingTwice) {
  const SearchCase& c = GetParam();
  // A multiset, because a plain set would swallow a size asked for twice and the count check below
  // could not fail.
  std::multiset<int32_t> asked;
  const MvpResult result = search_mvp(c.max_n, [&](int32_t n) {
    asked.insert(n);
    Candidate candidate;
    candidate.n_ini = n;
    candidate.verdict = c.verdict(n);
    return candidate;
  });
  EXPECT_EQ(result.mvp, c.mvp);
  EXPECT_EQ(result.rising_again, c.rising_again);
  for (const int32_t n : asked) EXPECT_EQ(asked.count(n), 1u) << n;
  EXPECT_EQ(asked.size(), result.candidates.size());
  for (const int32_t n : asked) EXPECT_TRUE(n >= 1 && n <= c.max_n) << n;
  // With no answer there are no neighbours to look up, and reading the empty optional would be
  // undefined.
  if (!result.mvp) return;
  // The answer and the one below it were tested, and nothing below it met the risk.
  ASSERT_NE(result.find(*result.mvp), nullptr);
  EXPECT_EQ(result.find(*result.mvp)->verdict, Verdict::Meets);
  if (*result.mvp > 1) {
    ASSERT_NE(result.find(*result.mvp - 1), nullptr);
  }
  for (const Candidate& candidate : result.candidates) {
    // Undecided passes here as well as Fails: neither counts as meeting.
    if (candidate.n_ini < *result.mvp) {
      EXPECT_NE(candidate.verdict, Verdict::Meets) << candidate.n_ini;
    }
  }
  if (*result.mvp < c.max_n) {
    EXPECT_NE(result.find(*result.mvp + 1), nullptr) << "the neighbour above";
  }
  EXPECT_NE(result.find(c.max_n), nullptr) << "the top of the range";
}

Verdict meets_from(int32_t n, int32_t threshold) {
  return n >= threshold ? Verdict::Meets : Verdict::Fails;
}

// In RisesAgainAboveTwoHundred the answer is 12, and the sizes expected to fail lie at doubling
// distances above it: 12 + 256 = 268, 12 + 512 = 524, then the top, 1000. Nearer ones such as 12 +
// 128 = 140 still meet.
INSTANTIATE_TEST_SUITE_P(
    Curves, MvpSearch,
    ::testing::Values(
        SearchCase{"EveryoneMeets", 10000, [](int32_t) { return Verdict::Meets; }, 1, {}},
        SearchCase{"NobodyMeets", 10000, [](int32_t) { return Verdict::Fails; }, std::nullopt, {}},
        SearchCase{"FallsPast37", 10000, [](int32_t n) { return meets_from(n, 37); }, 37, {}},
        SearchCase{
            "FallsPastAPowerOfTwo", 100, [](int32_t n) { return meets_from(n, 64); }, 64, {}},
        SearchCase{
            "OnlyTheTopMeets", 1000, [](int32_t n) { return meets_from(n, 1000); }, 1000, {}},
        SearchCase{"UndecidedCountsAsNotMeeting",
                   500,
                   [](int32_t n) {
                     return n < 20 ? Verdict::Fails : n < 30 ? Verdict::Undecided : Verdict::Meets;
                   },
                   30,
                   {}},
        SearchCase{"RisesAgainAboveTwoHundred",
                   1000,
                   [](int32_t n) { return n >= 12 && n <= 200 ? Verdict::Meets : Verdict::Fails; },
                   12,
                   {268, 524, 1000}},
        SearchCase{"ANarrowDipBetweenTheDoublingsIsNotClaimed",
                   1000,
                   [](int32_t n) { return n == 12 ? Verdict::Meets : Verdict::Fails; },
                   std::nullopt,
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MvpSearchErrors, AnErrorEndsTheSearchWithoutAnAnswer) {
  const MvpResult result = search_mvp(100, [](int32_t n) {
    Candidate candidate;
    candidate.n_ini = n;
    candidate.verdict = Verdict::Fails;
    if (n == 4) candidate.error = "Out of memory";
    return candidate;
  });
  EXPECT_FALSE(result.mvp);
  EXPECT_EQ(result.error, "Out of memory");
  // The failing candidate is kept as the last one, so nothing was tested after it.
  EXPECT_EQ(result.candidates.back().n_ini, 4);
}

}  // namespace
}  // namespace zentrel
