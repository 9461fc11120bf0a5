// A batch's projection: the scenario's catastrophes enter as their mean factors 1 - p + p F on
// Smax and Rmax, and a batch that did not read every parameter has no figures.

#include "study/batch_projection.h"

#include <gtest/gtest.h>

namespace zentrel {
namespace {

// The window's initial parameters, Smax and Rmax each times a factor.
void set_parameters(SimulationState& state, double smax_factor = 1.0, double rmax_factor = 1.0) {
  state.N_INI = 30;
  state.SURV_PROB = 0.95 * smax_factor;
  state.MAX_AGE = 10;
  state.ALPHAS = 0.001;
  state.BETAS = 1.5;
  state.REP_PROB = 0.9 * rmax_factor;
  state.ALPHAR = 0.0001;
  state.BETAR = 3;
}

TEST(BatchProjection, TakesTheCatastrophesAsTheirMeanFactors) {
  ScenarioSettings scenario;
  scenario.catastrophe_p = 0.5;
  scenario.catastrophe_s = 0.2;  // Smax times 1 - 0.5 + 0.5 * 0.2 = 0.6 on average
  scenario.catastrophe_r = 0.4;  // Rmax times 0.7
  SimulationState initial, scaled;
  set_parameters(initial);
  set_parameters(scaled, 0.6, 0.7);

  const ProjectionFigures with_catastrophes = batch_projection(initial, scenario);
  const ProjectionFigures of_scaled_rates = batch_projection(scaled, ScenarioSettings{});
  ASSERT_TRUE(with_catastrophes.growth && of_scaled_rates.growth);
  EXPECT_DOUBLE_EQ(with_catastrophes.growth->lambda, of_scaled_rates.growth->lambda);
  EXPECT_DOUBLE_EQ(with_catastrophes.growth->r0, of_scaled_rates.growth->r0);
  EXPECT_EQ(with_catastrophes.n_equilibrium.has_value(), of_scaled_rates.n_equilibrium.has_value());
  // Without catastrophes the growth is faster: the rates are the maxima themselves.
  const ProjectionFigures off = batch_projection(initial, ScenarioSettings{});
  ASSERT_TRUE(off.growth);
  EXPECT_GT(off.growth->lambda, with_catastrophes.growth->lambda);
}

TEST(BatchProjection, IsEmptyUnlessEveryParameterWasRead) {
  SimulationState state;
  set_parameters(state);
  for (const int read : {0, 8}) {
    const ProjectionFigures figures = batch_projection(state, ScenarioSettings{}, read);
    EXPECT_FALSE(figures.growth) << read;
    EXPECT_FALSE(figures.n_equilibrium) << read;
  }
  EXPECT_TRUE(batch_projection(state, ScenarioSettings{}, 9).growth);
}

}  // namespace
}  // namespace zentrel
