/*
 * Checks whether scenario settings leave the model's years alone, and which option the message
 * blames when settings are refused. Each table row starts from the default settings and changes a
 * few fields through a lambda, so a row shows just what it is about. The parameterized tests then
 * pass the row to is_off() or scenario_problem() and compare the answer with the row's last field.
 * The closing test checks the formula for the expected factor by itself.
 */
#include "scenario/scenario_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrel {
namespace {

// Takes a plain function pointer, which a lambda converts to as long as it captures nothing; a row
// whose lambda needs a capture would not compile.
ScenarioSettings with(void (*set)(ScenarioSettings&)) {
  ScenarioSettings settings;
  set(settings);
  return settings;
}

struct OffCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* name;
  ScenarioSettings settings;
  bool off;
};

// Off exactly when no year could differ from the model's own.
const OffCase kOffCases[] = {
    {"Defaults", ScenarioSettings{}, true},
    {"FactorsWithoutCatastrophes", with([](ScenarioSettings& s) {
       // These factors would lower the rates of a catastrophe year, but catastrophe_p keeps its
       // default. The row Catastrophes does the reverse: the probability alone is enough to turn
       // the scenario on.
       s.catastrophe_s = 0.5;
       s.catastrophe_r = 0.0;
     }),
     true},
    {"CorrelationWithoutVariation", with([](ScenarioSettings& s) { s.ev_correlation = 0.7; }),
     true},
    {"HarvestYearsWithoutAnimals", with([](ScenarioSettings& s) { s.harvest_years.add(10); }),
     true},
    {"HarvestAnimalsWithoutYears", with([](ScenarioSettings& s) { s.harvest_females = 4; }), true},
    {"SupplementAgeAlone", with([](ScenarioSettings& s) { s.supplement_age = 7; }), true},
    {"SurvivalVaries", with([](ScenarioSettings& s) { s.ev_smax = 0.01; }), false},
    {"ReproductionVaries", with([](ScenarioSettings& s) { s.ev_rmax = 0.01; }), false},
    {"Catastrophes", with([](ScenarioSettings& s) { s.catastrophe_p = 0.01; }), false},
    {"HarvestOfMales", with([](ScenarioSettings& s) {
       // A harvest counts only with both a year and an animal; the two harvest rows above set one
       // each and stay off.
       s.harvest_years.add(10);
       s.harvest_males = 1;
     }),
     false},
    {"SupplementOfFemales", with([](ScenarioSettings& s) {
       s.supplement_years.add(1);
       s.supplement_females = 1;
     }),
     false},
};

class Off : public ::testing::TestWithParam<OffCase> {};

TEST_P(Off, WhenNothingChangesAYear) {
  EXPECT_EQ(GetParam().settings.is_off(), GetParam().off);
}

INSTANTIATE_TEST_SUITE_P(Cases, Off, ::testing::ValuesIn(kOffCases),
                         [](const auto& info) { return info.param.name; });

struct ProblemCase {
  const char* name;
  ScenarioSettings settings;
  // The means that ev_smax and ev_rmax are judged against: the same deviation can pass with one
  // mean and be refused with another.
  double smax;
  double rmax;
  const char* option;  // named at the message's start; null when none
};

// A deviation must lie below sqrt(m (1 - m)). For a mean of 0.5 that is 0.5, so 0.5 is refused and
// 0.49 passes; for a mean of 1 it is 0, so 0.1 is refused, while a deviation of exactly 0 is still
// accepted.
const ProblemCase kProblemCases[] = {
    {"Defaults", ScenarioSettings{}, 0.95, 0.9, nullptr},
    {"SdOfAMeanOfOne", with([](ScenarioSettings& s) { s.ev_smax = 0.1; }), 1.0, 0.9, "--ev-smax"},
    {"SdTooLargeForRmax", with([](ScenarioSettings& s) { s.ev_rmax = 0.5; }), 0.9, 0.5,
     "--ev-rmax"},
    {"SdJustAllowed", with([](ScenarioSettings& s) { s.ev_rmax = 0.49; }), 0.9, 0.5, nullptr},
    {"ZeroSdOfAMeanOfOne", with([](ScenarioSettings& s) { s.ev_rmax = 0.0; }), 1.0, 1.0, nullptr},
    {"Correlation", with([](ScenarioSettings& s) { s.ev_correlation = 1.5; }), 0.5, 0.5,
     "--ev-correlation"},
    {"Probability", with([](ScenarioSettings& s) { s.catastrophe_p = -0.1; }), 0.5, 0.5,
     "--catastrophe-p"},
    {"SurvivalFactor", with([](ScenarioSettings& s) { s.catastrophe_s = -1.0; }), 0.5, 0.5,
     "--catastrophe-s"},
    {"ReproductionFactor", with([](ScenarioSettings& s) { s.catastrophe_r = -0.5; }), 0.5, 0.5,
     "--catastrophe-r"},
};

class Problem : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(Problem, NamesTheOptionAtFault) {
  const ProblemCase& c = GetParam();
  const auto problem = scenario_problem(c.settings, c.smax, c.rmax, 10);
  if (c.option == nullptr) {
    // The streamed text is evaluated only when the check fails, so *problem is read only when
    // there is a message.
    EXPECT_FALSE(problem) << *problem;
  } else {
    ASSERT_TRUE(problem);
    // Searching backwards from position 0 can match only at the start; the colon keeps a longer
    // option name from passing for this one.
    EXPECT_EQ(problem->rfind(std::string(c.option) + ":", 0), 0u) << *problem;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Problem, ::testing::ValuesIn(kProblemCases),
                         [](const auto& info) { return info.param.name; });

// The mean factor over years, 1 - p + p F, at its ends and between.
TEST(ExpectedFactor, IsTheMeanOverYears) {
  EXPECT_EQ(expected_factor(0.0, 0.3), 1.0);
  EXPECT_EQ(expected_factor(1.0, 0.3), 0.3);
  EXPECT_DOUBLE_EQ(expected_factor(0.25, 0.0), 0.75);
  // A factor above 1 raises the mean: 1 - 0.5 + 0.5 * 2 = 1.5.
  EXPECT_DOUBLE_EQ(expected_factor(0.5, 2.0), 1.5);
}

}  // namespace
}  // namespace zentrel
