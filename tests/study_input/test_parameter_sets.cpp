// The limit of a study's sets and the sets of the nine parameters' lists (the scenario's inputs
// at one value each).

#include "study_input/parameter_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/study_input_error.h"
#include "study_input/study_sets.h"

namespace zentrel {
namespace {

using ValueLists = ByParameter<std::vector<std::string>>;  // each parameter's list of texts
using enum Parameter;

// Four lists vary and five hold one text, so the product is 2 * 2 * 3 * 2 = 24 sets. No text
// occurs twice, so a value that lands in another parameter's box shows up in a comparison.
ValueLists four_varying_lists() {
  ValueLists values;
  values[N_INI] = {"n1", "n2"};        // n-ini
  values[REP_PROB] = {"rmax"};         // rmax
  values[SURV_PROB] = {"smax"};        // smax
  values[MAX_AGE] = {"age1", "age2"};  // max-age
  values[N_SIM] = {"s1", "s2", "s3"};  // n-sim
  values[ALPHAS] = {"as"};             // alpha-s
  values[BETAS] = {"bs1", "bs2"};      // beta-s
  values[ALPHAR] = {"ar"};             // alpha-r
  values[BETAR] = {"br"};              // beta-r
  return values;
}

// The sets of the nine lists, each scenario input at its off text.
ParameterSets cartesian_sets(const ValueLists& values, std::size_t max_sets = kMaxSets) {
  InputValues inputs;
  const SetTexts off;
  // The nine lists go into the boxes of the inputs that name a parameter. An input without one
  // gets a list of one text, not an empty list: it multiplies the count by 1, where an empty list
  // would make the whole product empty.
  for (std::size_t i = 0; i < kStudyInputCount; ++i) {
    const StudyInput& input = study_inputs()[i];
    inputs[i] = input.parameter ? values[*input.parameter] : std::vector{off[input]};
  }
  // With false the scenarios are left out of the result, and only the sets of the nine are
  // compared.
  return cartesian_study_sets(inputs, false, max_sets).sets;
}

TEST(ParameterSets, PutEachValueInItsOwnBox) {
  const ParameterSets sets = cartesian_sets(four_varying_lists());
  ASSERT_FALSE(sets.empty());
  // The texts stand in the order of the Parameter values, which is not the window's order: rmax
  // comes second here, but sixth among the window's rows.
  EXPECT_EQ(sets.front(),
            ParameterTexts({"n1", "rmax", "smax", "age1", "s1", "as", "bs1", "ar", "br"}));
}

TEST(ParameterSets, FollowTheWindowsRowsFirstSlowestLastFastest) {
  // The window's rows: n-ini, max-age, smax, alpha-s, beta-s, rmax, alpha-r, beta-r, n-sim.
  std::vector<std::string> expected;
  // The nesting is the expected order itself: the innermost list changes from set to set. The
  // first set is n1/age1/bs1/s1, the third ends in bs1/s3, and the fourth is n1/age1/bs2/s1.
  for (const char* n_ini : {"n1", "n2"})
    for (const char* max_age : {"age1", "age2"})
      for (const char* beta_s : {"bs1", "bs2"})
        for (const char* n_sim : {"s1", "s2", "s3"})
          expected.push_back(std::string(n_ini) + "/" + max_age + "/" + beta_s + "/" + n_sim);

  std::vector<std::string> actual;
  for (const ParameterTexts& texts : cartesian_sets(four_varying_lists())) {
    actual.push_back(texts[N_INI] + "/" + texts[MAX_AGE] + "/" + texts[BETAS] + "/" + texts[N_SIM]);
    // The parameters of one value keep it in each of the 24 sets.
    EXPECT_EQ(texts[REP_PROB], "rmax");
    EXPECT_EQ(texts[BETAR], "br");
  }
  EXPECT_EQ(actual, expected);
}

TEST(ParameterSets, OfSingleValuesIsOneSet) {
  ValueLists values;
  std::size_t i = 0;
  // Each list gets its own index as its only text, so the one set must read 0 to 8 in order.
  for (std::vector<std::string>& list : values) list = {std::to_string(i++)};
  EXPECT_EQ(cartesian_sets(values),
            ParameterSets{ParameterTexts({"0", "1", "2", "3", "4", "5", "6", "7", "8"})});
}

TEST(ParameterSets, OfAnEmptyListIsNone) {
  ValueLists values = four_varying_lists();
  // One factor of 0 makes the product 0. That is no error: the result is empty and nothing is
  // thrown.
  values[BETAR].clear();
  EXPECT_TRUE(cartesian_sets(values).empty());
}

// Lists of the given lengths, in the order of the Parameter values. All texts are equal, which
// does not lower the count: equal values are counted and built as separate sets.
ValueLists lists_of_sizes(const std::array<std::size_t, 9>& sizes) {
  ValueLists values;
  std::size_t i = 0;
  for (std::vector<std::string>& list : values) list.assign(sizes[i++], "1");
  return values;
}

// The message of the refusal, or "no error" when the sets are built; the sets themselves are
// dropped.
std::string error_of(const ValueLists& values) {
  try {
    cartesian_sets(values);
  } catch (const StudyInputError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ParameterSets, BeyondTheLimitAreRefusedWithTheirCount) {
  // 1000 * 1000 * 2 = 2000000, though no single list is beyond the limit.
  EXPECT_EQ(error_of(lists_of_sizes({1000, 1, 1, 1, 1000, 1, 1, 1, 2})),
            "the study has 2000000 parameter sets; a study runs at most 1000000 batches (sets "
            "times replicates)");
  // One list alone exceeds the limit, by one.
  EXPECT_EQ(error_of(lists_of_sizes({1, 1, 1, 1, 1, 1, 1, 1000001, 1})),
            "the study has 1000001 parameter sets; a study runs at most 1000000 batches (sets "
            "times replicates)");
}

// The message must show all 21 digits. A count kept in 64 bits would wrap around and name a wrong
// number, or even fall below the limit and let the study through.
TEST(ParameterSets, CountBeyondEveryIntegerIsNamedExactly) {
  // 200^9 = 512 * 10^18 exceeds 2^64.
  EXPECT_EQ(error_of(lists_of_sizes({200, 200, 200, 200, 200, 200, 200, 200, 200})),
            "the study has 512000000000000000000 parameter sets; a study runs at most 1000000 "
            "batches (sets times replicates)");
}

TEST(ParameterSets, BeyondALowerLimitAreRefusedBeforeAnyIsBuilt) {
  try {
    // 3 sets against a limit of 2. The message still names the general limit of batches and adds
    // the lower one at its end.
    cartesian_sets(lists_of_sizes({3, 1, 1, 1, 1, 1, 1, 1, 1}), 2);
    FAIL() << "no error";
  } catch (const StudyInputError& error) {
    EXPECT_STREQ(error.what(),
                 "the study has 3 parameter sets; a study runs at most 1000000 batches (sets "
                 "times replicates): here at most 2 sets");
  }
  // The limit itself is allowed: 2 sets pass where 3 were refused.
  EXPECT_EQ(cartesian_sets(lists_of_sizes({2, 1, 1, 1, 1, 1, 1, 1, 1}), 2).size(), 2u);
}

TEST(ParameterSets, AtTheLimitAreBuilt) {
  // 1000 * 1000 is exactly kMaxSets, the largest study that is accepted.
  EXPECT_EQ(cartesian_sets(lists_of_sizes({1, 1, 1, 1, 1000, 1, 1, 1000, 1})).size(), kMaxSets);
}

}  // namespace
}  // namespace zentrel
