#include "study_input/parameter_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/study_input_error.h"

namespace zentrel {
namespace {

using ValueLists = std::array<std::vector<std::string>, 9>;

// Text indices: N_INI 0, REP_PROB 1, SURV_PROB 2, MAX_AGE 3, N_SIM 4, ALPHAS 5, BETAS 6,
// ALPHAR 7, BETAR 8.
ValueLists four_varying_lists() {
  ValueLists values;
  values[0] = {"n1", "n2"};        // n-ini
  values[1] = {"rmax"};            // rmax
  values[2] = {"smax"};            // smax
  values[3] = {"age1", "age2"};    // max-age
  values[4] = {"s1", "s2", "s3"};  // n-sim
  values[5] = {"as"};              // alpha-s
  values[6] = {"bs1", "bs2"};      // beta-s
  values[7] = {"ar"};              // alpha-r
  values[8] = {"br"};              // beta-r
  return values;
}

TEST(ParameterSets, PutEachValueInItsOwnBox) {
  const ParameterSets sets = cartesian_sets(four_varying_lists());
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets.front(),
            (ParameterTexts{"n1", "rmax", "smax", "age1", "s1", "as", "bs1", "ar", "br"}));
}

TEST(ParameterSets, FollowTheWindowsRowsFirstSlowestLastFastest) {
  // The window's rows: n-ini, max-age, smax, alpha-s, beta-s, rmax, alpha-r, beta-r, n-sim.
  std::vector<std::string> expected;
  for (const char* n_ini : {"n1", "n2"})
    for (const char* max_age : {"age1", "age2"})
      for (const char* beta_s : {"bs1", "bs2"})
        for (const char* n_sim : {"s1", "s2", "s3"})
          expected.push_back(std::string(n_ini) + "/" + max_age + "/" + beta_s + "/" + n_sim);

  std::vector<std::string> actual;
  for (const ParameterTexts& texts : cartesian_sets(four_varying_lists())) {
    actual.push_back(texts[0] + "/" + texts[3] + "/" + texts[6] + "/" + texts[4]);
    EXPECT_EQ(texts[1], "rmax");
    EXPECT_EQ(texts[8], "br");
  }
  EXPECT_EQ(actual, expected);
}

TEST(ParameterSets, OfSingleValuesIsOneSet) {
  ValueLists values;
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = {std::to_string(i)};
  EXPECT_EQ(cartesian_sets(values), (ParameterSets{{"0", "1", "2", "3", "4", "5", "6", "7", "8"}}));
}

TEST(ParameterSets, OfAnEmptyListIsNone) {
  ValueLists values = four_varying_lists();
  values[8].clear();
  EXPECT_TRUE(cartesian_sets(values).empty());
}

ValueLists lists_of_sizes(const std::array<std::size_t, 9>& sizes) {
  ValueLists values;
  for (std::size_t i = 0; i < values.size(); ++i) values[i].assign(sizes[i], "1");
  return values;
}

std::string error_of(const ValueLists& values) {
  try {
    cartesian_sets(values);
  } catch (const StudyInputError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ParameterSets, BeyondTheLimitAreRefusedWithTheirCount) {
  EXPECT_EQ(error_of(lists_of_sizes({1000, 1, 1, 1, 1000, 1, 1, 1, 2})),
            "the study has 2000000 parameter sets, more than the 1000000 allowed");
  EXPECT_EQ(error_of(lists_of_sizes({1, 1, 1, 1, 1, 1, 1, 1000001, 1})),
            "the study has 1000001 parameter sets, more than the 1000000 allowed");
}

TEST(ParameterSets, CountBeyondEveryIntegerIsNamedExactly) {
  // 200^9 = 512 * 10^18 exceeds 2^64.
  EXPECT_EQ(error_of(lists_of_sizes({200, 200, 200, 200, 200, 200, 200, 200, 200})),
            "the study has 512000000000000000000 parameter sets, more than the 1000000 allowed");
}

TEST(ParameterSets, AtTheLimitAreBuilt) {
  EXPECT_EQ(cartesian_sets(lists_of_sizes({1, 1, 1, 1, 1000, 1, 1, 1000, 1})).size(), kMaxSets);
}

}  // namespace
}  // namespace zentrel
