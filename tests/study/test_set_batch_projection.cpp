// The projection a set batch works out of its parameters as read: only when asked for and every
// text was read, the scenario's catastrophes entering as their mean factors on Smax and Rmax.

#include "study/set_batch.h"

#include <gtest/gtest.h>

namespace zentrel {
namespace {

ParameterTexts texts_with(std::initializer_list<std::pair<Parameter, const char*>> changes) {
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_SIM] = "3";
  for (const auto& [index, text] : changes) texts[index] = text;
  return texts;
}

SetBatchResult projected(const ParameterTexts& texts, const ScenarioSettings& settings = {}) {
  SimulationState simulation;
  return run_set_batch(simulation, texts, 31, {}, SetScenario{settings, true});
}

TEST(SetBatchProjection, IsNoneUnlessAskedFor) {
  SimulationState simulation;
  const SetBatchResult result = run_set_batch(simulation, texts_with({}), 31);
  EXPECT_FALSE(result.error);
  EXPECT_FALSE(result.projection);
}

TEST(SetBatchProjection, TakesTheCatastrophesAsTheirMeanFactors) {
  ScenarioSettings catastrophes;
  catastrophes.catastrophe_p = 0.5;
  catastrophes.catastrophe_s = 0.2;  // Smax 0.95 times 1 - 0.5 + 0.5 * 0.2 = 0.6: 0.57
  catastrophes.catastrophe_r = 0.4;  // Rmax 0.9 times 0.7: 0.63
  const SetBatchResult with = projected(texts_with({}), catastrophes);
  const SetBatchResult scaled =
      projected(texts_with({{Parameter::SURV_PROB, "0.57"}, {Parameter::REP_PROB, "0.63"}}));
  ASSERT_TRUE(with.projection && scaled.projection);
  ASSERT_TRUE(with.projection->growth && scaled.projection->growth);
  EXPECT_NEAR(with.projection->growth->lambda, scaled.projection->growth->lambda, 1e-12);
  EXPECT_NEAR(with.projection->growth->r0, scaled.projection->growth->r0, 1e-12);
  ASSERT_EQ(with.projection->n_equilibrium.has_value(),
            scaled.projection->n_equilibrium.has_value());
  if (with.projection->n_equilibrium) {
    EXPECT_NEAR(*with.projection->n_equilibrium, *scaled.projection->n_equilibrium, 1e-6);
  }

  // Without catastrophes the rates are the maxima themselves: faster growth.
  const SetBatchResult off = projected(texts_with({}));
  ASSERT_TRUE(off.projection && off.projection->growth);
  EXPECT_GT(off.projection->growth->lambda, with.projection->growth->lambda);
}

TEST(SetBatchProjection, HasNoGrowthPastTheMostProjectedAge) {
  const SetBatchResult result =
      projected(texts_with({{Parameter::MAX_AGE, "501"}, {Parameter::N_SIM, "1"}}));
  ASSERT_TRUE(result.projection);
  EXPECT_FALSE(result.projection->growth);
  EXPECT_FALSE(result.projection->n_equilibrium);
}

TEST(SetBatchProjection, IsNoneWhenATextCouldNotBeStored) {
  const SetBatchResult result = projected(texts_with({{Parameter::SURV_PROB, "1e309"}}));
  EXPECT_TRUE(result.error);
  EXPECT_FALSE(result.projection);
}

}  // namespace
}  // namespace zentrel
