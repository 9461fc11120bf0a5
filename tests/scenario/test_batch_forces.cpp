#include "scenario/batch_forces.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scenario/year_variation.h"
#include "tests/support/force_counts.h"

namespace zentrel {
namespace {

using testing::force_count;

constexpr double kSmax = 0.8;
constexpr double kRmax = 0.6;

// The batch's parameters as read: the maxima the forces start each year from.
SimulationState& parameters() {
  static SimulationState state;
  state.SURV_PROB = kSmax;
  state.REP_PROB = kRmax;
  return state;
}

// The year's maxima as the forces' steps before reproduction leave them.
YearMaxima begin_year(BatchForces& forces) {
  YearContext context = forces.plan().context(parameters());
  return forces.plan().before_reproduction(context, 1);
}

ScenarioSettings with(void (*set)(ScenarioSettings&)) {
  ScenarioSettings settings;
  set(settings);
  return settings;
}

struct DrawCase {
  const char* name;
  ScenarioSettings settings;
  uint64_t outputs_per_year;  // of the scenario's stream
  bool as_parameters;         // when no catastrophe strikes
};

const DrawCase kDrawCases[] = {
    {"CatastrophesOnly", with([](ScenarioSettings& s) { s.catastrophe_p = 0.1; }), 1, true},
    {"SurvivalVaries", with([](ScenarioSettings& s) { s.ev_smax = 0.05; }), 1, false},
    {"ReproductionVaries", with([](ScenarioSettings& s) { s.ev_rmax = 0.05; }), 1, false},
    {"BothVary", with([](ScenarioSettings& s) {
       s.ev_smax = 0.05;
       s.ev_rmax = 0.1;
     }),
     2, false},
    {"BothVaryAndCatastrophes", with([](ScenarioSettings& s) {
       s.ev_smax = 0.05;
       s.ev_rmax = 0.1;
       s.catastrophe_p = 0.5;
     }),
     3, false},
    {"HarvestOnly", with([](ScenarioSettings& s) {
       s.harvest_years.add(5);
       s.harvest_females = 2;
     }),
     0, true},
};

class YearDraws : public ::testing::TestWithParam<DrawCase> {};

// A few numbers per year, whatever the population: a uniform's or a normal's one output each.
TEST_P(YearDraws, TakeTheNumbersOfWhatIsOn) {
  const DrawCase& c = GetParam();
  BatchForces year(c.settings, parameters(), 99);
  for (int y = 1; y <= 50; ++y) {
    const YearMaxima maxima = begin_year(year);
    if (c.settings.catastrophe_p == 0.0) {
      EXPECT_EQ(maxima.as_parameters, c.as_parameters);
    }
  }
  EXPECT_EQ(year.stream().draws(), 50 * c.outputs_per_year);
  EXPECT_EQ(year.tally().years, 50);
}

INSTANTIATE_TEST_SUITE_P(Cases, YearDraws, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return info.param.name; });

// A certain catastrophe multiplies both maxima by their factors; without variation they are the
// parameters themselves otherwise.
TEST(YearMaxima, CatastropheMultipliesTheMaxima) {
  ScenarioSettings settings;
  settings.catastrophe_p = 1.0;
  settings.catastrophe_s = 0.5;
  settings.catastrophe_r = 0.25;
  BatchForces year(settings, parameters(), 1);
  const YearMaxima maxima = begin_year(year);
  EXPECT_EQ(maxima.smax, 0.4);
  EXPECT_EQ(maxima.rmax, 0.15);
  EXPECT_FALSE(maxima.as_parameters);
  EXPECT_EQ(force_count(year.tally(), "catastrophe_year_share"), 1);
}

// The share of catastrophe years is P: a binomial share within five standard errors.
TEST(YearMaxima, CatastrophesStrikeWithTheirProbability) {
  ScenarioSettings settings;
  settings.catastrophe_p = 0.3;
  settings.catastrophe_s = 0.0;
  BatchForces year(settings, parameters(), 2024);
  constexpr int kYears = 40000;
  int struck = 0;
  for (int y = 0; y < kYears; ++y) {
    const YearMaxima maxima = begin_year(year);
    if (maxima.smax == 0.0) {
      ++struck;
    } else {
      EXPECT_EQ(maxima.smax, kSmax);
      EXPECT_TRUE(maxima.as_parameters);
    }
  }
  EXPECT_EQ(force_count(year.tally(), "catastrophe_year_share"), struck);
  EXPECT_NEAR(struck / double(kYears), 0.3, 5 * std::sqrt(0.3 * 0.7 / kYears));
}

// The stream is ScenarioStream(seed) itself: the first year's values are the year variation's
// first draw from that stream, so a batch replays from its seed.
TEST(YearMaxima, StreamIsSeededWithTheBatchSeed) {
  ScenarioSettings settings;
  settings.ev_smax = 0.1;
  settings.ev_rmax = 0.2;
  settings.ev_correlation = -0.3;
  BatchForces year(settings, parameters(), 4242);
  ScenarioStream stream(4242);
  const YearValues expected =
      YearVariation(YearVariationParameters{kSmax, 0.1, kRmax, 0.2, -0.3}).draw(stream);
  const YearMaxima maxima = begin_year(year);
  EXPECT_EQ(maxima.smax, expected.smax);
  EXPECT_EQ(maxima.rmax, expected.rmax);
  BatchForces other(settings, parameters(), 4243);
  EXPECT_NE(begin_year(other).smax, expected.smax);
}

// Harvest and supplementation act in their years only, and leave the size and MALES_AVAILABLE
// as the next year reads them.
TEST(YearEnd, HarvestsAndSupplementsInTheirYears) {
  ScenarioSettings settings;
  settings.harvest_years.add(2);
  settings.harvest_males = 3;
  settings.supplement_years.add(3);
  settings.supplement_males = 1;
  settings.supplement_age = 4;
  BatchForces year(settings, parameters(), 3);
  SimulationState state;
  state.POPULATION.set_budget(100);
  for (const AGENT agent : {AGENT{'f', 1, 5}, AGENT{'m', 1, 4}, AGENT{'m', 0, 1}})
    state.POPULATION.append(agent);
  state.POPULATIONSIZE = 3;
  state.MALES_AVAILABLE = "yes";

  YearContext context = year.plan().context(state);
  context.year = 1;
  year.plan().after_survival(context);
  EXPECT_EQ(state.POPULATIONSIZE, 3);
  context.year = 2;
  year.plan().after_survival(context);  // the one mature male goes; two were not there
  EXPECT_EQ(state.POPULATIONSIZE, 2);
  EXPECT_EQ(state.MALES_AVAILABLE, "no");
  EXPECT_EQ(force_count(year.tally(), "harvest_shortfall_mean"), 2);
  context.year = 3;
  year.plan().after_survival(context);  // a mature male comes
  EXPECT_EQ(state.POPULATIONSIZE, 3);
  EXPECT_EQ(state.MALES_AVAILABLE, "yes");
  EXPECT_EQ(year.stream().draws(), 0u);  // all there were went: nothing to choose
}

}  // namespace
}  // namespace zentrel
