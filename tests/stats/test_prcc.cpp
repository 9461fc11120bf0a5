#include "stats/prcc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace zentrel {
namespace {

// Worked by hand from the ranks (ties averaged): with one input the PRCC is Spearman's
// correlation, 1 - 6 sum d^2 / (n (n^2 - 1)) = 1 - 6 * 4 / 120 = 0.8, t = 0.8 sqrt(3 / 0.36).
TEST(Prcc, OneInputIsSpearmansCorrelation) {
  const auto result =
      partial_rank_correlations({{10, 20, 30, 40, 50}}, std::vector<double>{2, 1, 4, 3, 5});
  ASSERT_EQ(result.size(), 1u);
  EXPECT_NEAR(*result[0].prcc, 0.8, 1e-12);
  EXPECT_NEAR(*result[0].p_value, 0.10408803866182781, 1e-9);
}

// Two inputs and ties in an input and in the output. Ranks: x1 1 4 3 7 5 2 6, x2 6 3.5 3.5 1 5 2
// 7, y 1.5 4 3 6 5 1.5 7; Pearson's r of the ranks r1y, r12, r2y, and the partial correlation
// (r1y - r12 r2y) / sqrt((1 - r12^2)(1 - r2y^2)); t with 7 - 2 - 1 = 4 degrees of freedom.
TEST(Prcc, TwoInputsWithTiesMatchThePartialCorrelationOfTheRanks) {
  const std::vector<std::vector<double>> inputs{{0.1, 0.5, 0.3, 0.9, 0.7, 0.2, 0.8},
                                                {5, 3, 3, 1, 4, 2, 6}};
  const std::vector<double> output{10, 30, 20, 50, 40, 10, 70};
  const auto result = partial_rank_correlations(inputs, output);
  ASSERT_EQ(result.size(), 2u);
  EXPECT_NEAR(*result[0].prcc, 0.996925769943013, 1e-12);
  EXPECT_NEAR(*result[1].prcc, 0.9654514505727729, 1e-12);
  EXPECT_NEAR(*result[0].p_value, 1.416180855906557e-05, 1e-12);
  EXPECT_NEAR(*result[1].p_value, 0.0017697847878201944, 1e-10);
}

TEST(Prcc, MonotoneButCurvedIsPerfectAndNoiseIsNearZero) {
  std::mt19937_64 generator(5);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::vector<std::vector<double>> inputs(2);
  std::vector<double> output;
  for (int i = 0; i < 200; ++i) {
    inputs[0].push_back(uniform(generator));
    inputs[1].push_back(uniform(generator));
    output.push_back(std::exp(10 * inputs[0].back()));  // the second input plays no part
  }
  const auto result = partial_rank_correlations(inputs, output);
  EXPECT_NEAR(*result[0].prcc, 1.0, 1e-9);
  EXPECT_EQ(*result[0].p_value, 0.0);
  EXPECT_FALSE(result[1].prcc) << "no variation is left in the output once the first is out";
}

TEST(Prcc, NoneWhenTheOutputOrAnInputHasNoVariationLeft) {
  const std::vector<std::vector<double>> collinear{{1, 2, 3, 4, 5, 6}, {2, 4, 6, 8, 10, 12}};
  const std::vector<double> output{3, 1, 2, 6, 5, 4};
  for (const auto& r : partial_rank_correlations(collinear, output)) {
    EXPECT_FALSE(r.prcc);
    EXPECT_FALSE(r.p_value);
  }
  const std::vector<double> constant{1, 1, 1, 1, 1, 1};
  const auto flat = partial_rank_correlations({{1, 2, 3, 4, 5, 6}}, constant);
  EXPECT_FALSE(flat[0].prcc);
}

}  // namespace
}  // namespace zentrel
