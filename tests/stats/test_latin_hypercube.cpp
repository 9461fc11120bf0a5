/*
 * Draws Latin hypercube samples and checks that each of the n equal strata of an interval holds
 * one value, that a seed fixes the sample, and that an integer interval yields whole numbers
 * spread over it. The expected strata come from stratum_value, evaluated at the two ends of its
 * position argument.
 */
#include "stats/latin_hypercube.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zentrel {
namespace {

struct LhsCase {
  const char* name;
  int64_t n;
  // Each interval gets its own n values; for 0.5 to 1.0 with n = 10 a stratum is 0.05 wide.
  std::vector<LhsInterval> intervals;
};

// The stratum of a value: the ends of a stratum belong to it and to its neighbour.
std::vector<int64_t> strata_of(const LhsInterval& interval, int64_t n, double value) {
  std::vector<int64_t> strata;
  // Positions 0 and the largest double below 1 give a stratum's lowest and highest value. Rounding
  // can make neighbours share an end, above all in TinyWidth, where a stratum spans only about 14
  // doubles.
  for (int64_t k = 0; k < n; ++k)
    if (stratum_value(interval, k, n, 0.0) <= value &&
        value <= stratum_value(interval, k, n, 0x1.fffffffffffffp-1))
      strata.push_back(k);
  return strata;
}

class LatinHypercube : public ::testing::TestWithParam<LhsCase> {};

TEST_P(LatinHypercube, EveryStratumOfEveryIntervalHoldsExactlyOneValue) {
  const LhsCase& c = GetParam();
  const auto values = latin_hypercube(c.intervals, c.n, 42);
  ASSERT_EQ(values.size(), c.intervals.size());
  for (std::size_t p = 0; p < c.intervals.size(); ++p) {
    SCOPED_TRACE("interval " + std::to_string(p));
    ASSERT_EQ(values[p].size(), static_cast<std::size_t>(c.n));
    std::vector<int> held(static_cast<std::size_t>(c.n), 0);
    for (const double value : values[p]) {
      const auto strata = strata_of(c.intervals[p], c.n, value);
      ASSERT_FALSE(strata.empty()) << value << " lies in no stratum";
      // A value on a shared end counts for the stratum not yet taken.
      const int64_t k = held[strata.front()] == 0 ? strata.front() : strata.back();
      // If both candidates were already taken, this count reaches 2 and the check below fails.
      ++held[k];
    }
    for (int64_t k = 0; k < c.n; ++k) EXPECT_EQ(held[k], 1) << "stratum " << k;
  }
}

TEST_P(LatinHypercube, TheSameSeedGivesTheSameValuesAndAnotherSeedOthers) {
  const LhsCase& c = GetParam();
  EXPECT_EQ(latin_hypercube(c.intervals, c.n, 7), latin_hypercube(c.intervals, c.n, 7));
  EXPECT_NE(latin_hypercube(c.intervals, c.n, 7), latin_hypercube(c.intervals, c.n, 8));
}

const LhsCase kCases[] = {
    {"TwoSets", 2, {{0.0, 1.0, false}}},
    {"TenSetsThreeIntervals", 10, {{0.5, 1.0, false}, {0.0, 0.001, false}, {-3.0, 7.5, false}}},
    {"ThousandSets", 1000, {{0.8, 1.0, false}, {1.0, 3.0, false}}},
    {"TinyWidth", 50, {{0.1, 0.10000000000001, false}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LatinHypercube, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LatinHypercubeIntegers, AreWholeNumbersWithinTheIntervalAndSpreadOverIt) {
  const LhsInterval interval{10.0, 20.0, true};
  const auto values = latin_hypercube({&interval, 1}, 11, 3).front();
  // Indexed by the value itself, 0 to 20. The range assertions must come before the increment, as
  // they stop the test before an index outside the vector.
  std::vector<int> counts(21, 0);
  for (const double value : values) {
    EXPECT_EQ(value, std::round(value));
    ASSERT_GE(value, 10.0);
    ASSERT_LE(value, 20.0);
    ++counts[static_cast<int>(value)];
  }
  // Eleven strata of width 10/11 over 10..20: no whole number can take more than two of them.
  for (const int count : counts) EXPECT_LE(count, 2);
}

}  // namespace
}  // namespace zentrel
