// The settings of a force that were given but change nothing are named by the force itself, one
// warning each; settings that act, or that are all at their off values, say nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenario/force.h"

namespace zentrel {
namespace {

// One row of the table: `set` changes freshly constructed settings, and `warnings` is the full
// list expected from them, in order. An empty list means that nothing may be said.
struct IdleCase {
  const char* name;
  std::function<void(ScenarioSettings&)> set;
  std::vector<std::string> warnings;
};

// Both ends are included, so years(5, 5) is the single year 5 and years(10, 12) holds three years.
// With `from` above `to` the set stays empty.
YearSet years(int from, int to) {
  YearSet set;
  for (int year = from; year <= to; ++year) set.add(year);
  return set;
}

class IdleSettings : public ::testing::TestWithParam<IdleCase> {};

// Comparing whole vectors fixes the number of warnings, their order and their exact text, so a
// reworded message in the scenario code has to be changed here too.
TEST_P(IdleSettings, AreNamedOneWarningEach) {
  ScenarioSettings settings;
  GetParam().set(settings);
  EXPECT_EQ(idle_settings(settings), GetParam().warnings);
}

const std::string kCatastrophe =
    "--catastrophe-p above 0 does nothing while --catastrophe-s and --catastrophe-r are both 1";

INSTANTIATE_TEST_SUITE_P(
    Settings, IdleSettings,
    ::testing::Values(
        IdleCase{"Off", [](ScenarioSettings&) {}, {}},
        IdleCase{"LethalShareWithoutLethalEquivalents",
                 [](ScenarioSettings& s) { s.lethal_share = 0.5; },
                 {"--lethal-share does nothing while --lethal-equivalents is 0"}},
        IdleCase{"LethalShareWithLethalEquivalents",
                 [](ScenarioSettings& s) {
                   // The same share as in the case before; only the lethal equivalents differ, and
                   // they alone silence the warning.
                   s.lethal_share = 0.5;
                   s.lethal_equivalents = 3.0;
                 },
                 {}},
        IdleCase{"CatastropheWithoutFactors",
                 [](ScenarioSettings& s) { s.catastrophe_p = 0.1; },
                 {kCatastrophe}},
        IdleCase{"CatastropheWithASurvivalFactor",
                 [](ScenarioSettings& s) {
                   s.catastrophe_p = 0.1;
                   // One factor away from 1 is enough for the catastrophe to act; the other keeps
                   // its default.
                   s.catastrophe_s = 0.5;
                 },
                 {}},
        IdleCase{"FactorsWithoutProbability",  // the factors' own kind of idleness is not asked
                 [](ScenarioSettings& s) { s.catastrophe_s = 0.5; },
                 {}},
        IdleCase{"HarvestYearsWithoutCounts",
                 [](ScenarioSettings& s) { s.harvest_years = years(10, 50); },
                 {"--harvest-years does nothing while --harvest-females and --harvest-males are "
                  "both 0"}},
        IdleCase{"HarvestFemalesWithoutYears",
                 [](ScenarioSettings& s) { s.harvest_females = 2; },
                 {"--harvest-females does nothing without --harvest-years"}},
        IdleCase{"HarvestCountsWithoutYears",
                 [](ScenarioSettings& s) {
                   // With both counts set, one warning names the two options together and its verb
                   // turns plural, where a single count is named alone with "does".
                   s.harvest_females = 2;
                   s.harvest_males = 1;
                 },
                 {"--harvest-females and --harvest-males do nothing without --harvest-years"}},
        IdleCase{"HarvestThatActs",
                 [](ScenarioSettings& s) {
                   s.harvest_years = years(10, 12);
                   // Males alone make the harvest act: the females stay at their default, and no
                   // warning is given for them.
                   s.harvest_males = 1;
                 },
                 {}},
        IdleCase{"SupplementMalesWithoutYears",
                 [](ScenarioSettings& s) { s.supplement_males = 4; },
                 {"--supplement-males does nothing without --supplement-years"}},
        IdleCase{"SupplementYearsWithoutCounts",
                 [](ScenarioSettings& s) { s.supplement_years = years(5, 5); },
                 {"--supplement-years does nothing while --supplement-females and "
                  "--supplement-males are both 0"}},
        IdleCase{"SeveralForcesInTheirOrder",
                 [](ScenarioSettings& s) {
                   // Three forces are idle at once, each for a different reason: a probability
                   // without factors, a count without years, and years without counts. Each adds
                   // its own warning, and the list runs catastrophe, harvest, supplement.
                   s.catastrophe_p = 1;
                   s.harvest_males = 1;
                   s.supplement_years = years(1, 100);
                 },
                 {kCatastrophe, "--harvest-males does nothing without --harvest-years",
                  "--supplement-years does nothing while --supplement-females and "
                  "--supplement-males are both 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
