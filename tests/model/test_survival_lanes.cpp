// SURVIVAL's pass in lanes against the pass one agent at a time: the same survivors, aged the
// same way, from the same outputs.

#include "model/survival_lanes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/population.h"

namespace zentrel {
namespace {

struct Pass {
  std::vector<uint64_t> survivors;
  int32_t agents = 0;
  int32_t taken = 0;
};

// The rule for one agent, as SURVIVAL states it, over the agents the lanes passed.
Pass one_at_a_time(const std::vector<AGENT>& agents, int32_t count, const uint32_t* outputs,
                   int32_t max_age, uint64_t survive_below) {
  Pass pass;
  pass.agents = count;
  for (int32_t j = 0; j < count; ++j) {
    const AGENT& agent = agents[j];
    if (agent.AGE > max_age) continue;
    if (outputs[pass.taken++] >= survive_below) continue;
    // One year older, mature from MIN_REP_AGE; the bytes between STATUS and AGE are 0.
    const int32_t age = agent.AGE + 1;
    const uint64_t status = age >= MIN_REP_AGE ? 1 : 0;
    pass.survivors.push_back((static_cast<uint64_t>(static_cast<uint32_t>(age)) << 32) |
                             (status << 8) | static_cast<uint8_t>(agent.SEX));
  }
  return pass;
}

TEST(SurvivalLanes, OnlyTheAvx512BlockStepHasThem) {
  EXPECT_EQ(survival_lanes(GeneratorVariant::Scalar), nullptr);
  EXPECT_EQ(survival_lanes(GeneratorVariant::Sse2), nullptr);
  EXPECT_EQ(survival_lanes(GeneratorVariant::Avx2), nullptr);
  EXPECT_NE(survival_lanes(GeneratorVariant::Avx512), nullptr);
}

TEST(SurvivalLanes, MatchThePassOneAgentAtATime) {
  if (!processor_supports(GeneratorVariant::Avx512)) GTEST_SKIP() << "no AVX-512";
  const SurvivalLanes lanes = survival_lanes(GeneratorVariant::Avx512);
  std::mt19937 random(3);
  for (const uint64_t survive_below : {uint64_t{0}, uint64_t{1}, uint64_t{0x80000000u},
                                       uint64_t{0xFFFFFFFFu}, uint64_t{1} << 32}) {
    for (const int32_t count : {0, 7, 8, 9, 64, 203}) {
      for (const int32_t ready : {0, 7, 8, 40, 624}) {
        SCOPED_TRACE(::testing::Message() << survive_below << " " << count << " " << ready);
        const int32_t max_age = 4;
        std::vector<AGENT> agents(count);
        for (AGENT& agent : agents) {
          agent.SEX = random() % 2 ? 'm' : 'f';
          agent.AGE = static_cast<int32_t>(random() % 8);  // both sides of MAX_AGE and maturity
          agent.STATUS = agent.AGE >= MIN_REP_AGE ? 1 : 0;
        }
        std::vector<uint32_t> outputs(ready + 8);
        for (uint32_t& output : outputs) output = random();
        outputs[0] = 0;
        if (ready > 1) outputs[1] = static_cast<uint32_t>(survive_below - 1);  // just below

        std::vector<AGENT> written = agents;
        const SurvivalStretch done = lanes(written.data(), count, outputs.data(), ready, max_age,
                                           survive_below, written.data());
        EXPECT_EQ(done.agents % 8, 0);
        EXPECT_TRUE(count - done.agents < 8 || ready - done.taken < 8);
        const Pass expected =
            one_at_a_time(agents, done.agents, outputs.data(), max_age, survive_below);
        EXPECT_EQ(done.taken, expected.taken);
        ASSERT_EQ(done.survivors, static_cast<int32_t>(expected.survivors.size()));
        for (int32_t k = 0; k < done.survivors; ++k)
          EXPECT_EQ(load_agent(&written[k]), expected.survivors[k]) << k;
        for (int32_t k = done.agents; k < count; ++k)  // nothing past the passed agents
          EXPECT_EQ(load_agent(&written[k]), load_agent(&agents[k])) << k;
      }
    }
  }
}

}  // namespace
}  // namespace zentrel
