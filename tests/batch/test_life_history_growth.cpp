// The projection reads every part of the life history a batch is given: life histories that
// give each mother the same expected daughters at each age, and each animal the same survival,
// have the same growth, whichever options say it.
//   - survival SMAX for every age of both sexes is --smax S;
//   - a breeding probability by age that never changes is --rmax R;
//   - two young with probability R are, in expected daughters, one young with probability 2R.
// And one that differs in one of them does not.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "batch/life_history.h"
#include "batch/parameters.h"
#include "batch/scenario_texts.h"
#include "scenario/force_inputs.h"

namespace zentrel {
namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

double det_lambda(double smax, double rmax, const Options& options) {
  SimulationState state;
  state.N_INI = 30;
  state.MAX_AGE = 10;
  state.SURV_PROB = smax;
  state.REP_PROB = rmax;
  state.ALPHAS = state.ALPHAR = 0.0;
  state.BETAS = state.BETAR = 1.0;
  ScenarioSettings settings;
  for (const auto& [column, text] : options) {
    const InputDescription& input = kScenario[scenario_index(column)];
    const auto problem = read_scenario_text(settings, input, text);
    EXPECT_FALSE(problem) << *problem;
  }
  const ProjectionFigures figures = projection_figures(life_history_rates(state, settings), 30);
  EXPECT_TRUE(figures.growth.has_value());
  return figures.growth ? figures.growth->lambda : 0.0;
}

struct Same {
  const char* name;
  double smax, rmax;
  Options options;
  double plain_smax, plain_rmax;  // the model's own rates that must grow alike
};

class SameGrowth : public ::testing::TestWithParam<Same> {};

TEST_P(SameGrowth, AsTheModelsOwnRates) {
  const Same& c = GetParam();
  const double own = det_lambda(c.plain_smax, c.plain_rmax, {});
  EXPECT_NEAR(det_lambda(c.smax, c.rmax, c.options), own, 1e-12 * own);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameGrowth,
    ::testing::Values(
        Same{"SurvivalListsAtOneValue",
             0.95,
             0.4,
             {{"smax_females", "0.8"}, {"smax_males", "0.8,0.8"}},
             0.8,
             0.4},
        Same{"BreedingByAgeAtOneValue", 0.9, 0.9, {{"rmax_by_age", "0.3,0.3,0.3"}}, 0.9, 0.3},
        Same{"TwinsAtHalfTheRate", 0.85, 0.2, {{"litter", "2:1"}}, 0.85, 0.4},
        Same{"PolygynyAndThePoolAreNotInTheMatrix",
             0.85,
             0.4,
             {{"mating", "polygyny:1"}, {"males_breeding", "0.5"}},
             0.85,
             0.4}),
    [](const auto& info) { return info.param.name; });

// Each part moves the growth when it changes what an animal survives or bears.
TEST(LifeHistoryGrowth, EachPartChangesIt) {
  const double own = det_lambda(0.85, 0.4, {});
  EXPECT_LT(det_lambda(0.85, 0.4, {{"smax_females", "0.5,0.85"}}), own);  // young females die
  EXPECT_EQ(det_lambda(0.85, 0.4, {{"smax_males", "0.5,0.85"}}), own);    // males do not bear
  EXPECT_GT(det_lambda(0.85, 0.4, {{"litter", "1:0.5,2:0.5"}}), own);
  EXPECT_LT(det_lambda(0.85, 0.4, {{"rmax_by_age", "0.4,0.4,0"}}), own);  // breeding ends
}

}  // namespace
}  // namespace zentrel
