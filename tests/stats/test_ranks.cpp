/*
 * Compares average_ranks with ranks worked out by hand, counted from 1 and returned in the order
 * of the input.
 */
#include "stats/ranks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrel {
namespace {

struct RankCase {
  const char* name;
  std::vector<double> values;
  std::vector<double> ranks;
};

class AverageRanks : public ::testing::TestWithParam<RankCase> {};

TEST_P(AverageRanks, TiesShareTheAverageOfTheirRanks) {
  // Exact comparison works because an average of consecutive ranks is whole or a half: in PairTied
  // the two 20s hold ranks 3 and 4, so both get 3.5.
  EXPECT_EQ(average_ranks(GetParam().values), GetParam().ranks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AverageRanks,
    ::testing::Values(RankCase{"Empty", {}, {}}, RankCase{"Distinct", {3, 1, 2}, {3, 1, 2}},
                      RankCase{"PairTied", {10, 20, 20, 5}, {2, 3.5, 3.5, 1}},
                      RankCase{"ThreeTiedAtTheTop", {7, 9, 9, 9}, {1, 3, 3, 3}},
                      RankCase{"AllTied", {4, 4, 4, 4, 4}, {3, 3, 3, 3, 3}},
                      RankCase{"TwoTiedGroups", {1, 0, 1, 0, 2}, {3.5, 1.5, 3.5, 1.5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
