// SURVIVAL's passes over a stretch of ready outputs, one agent at a time and in lanes, against the
// rule for one agent: the same survivors, aged the same way, from the same outputs.

#include "model/survival_lanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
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

struct StretchCase {
  const char* name;
  SurvivalLanes pass;
  bool needs_avx512;
};

class SurvivalStretches : public ::testing::TestWithParam<StretchCase> {};

TEST_P(SurvivalStretches, MatchThePassOneAgentAtATime) {
  if (GetParam().needs_avx512 && !processor_supports(GeneratorVariant::Avx512))
    GTEST_SKIP() << "no AVX-512";
  const SurvivalLanes pass = GetParam().pass;
  std::mt19937 random(3);
  for (const uint64_t survive_below : {uint64_t{0}, uint64_t{1}, uint64_t{0x80000000u},
                                       uint64_t{0xFFFFFFFFu}, uint64_t{1} << 32}) {
    for (const int32_t count : {0, 1, 7, 8, 9, 30, 64, 203}) {
      for (const int32_t ready : {0, 1, 7, 8, 29, 40, 624}) {
        SCOPED_TRACE(::testing::Message() << survive_below << " " << count << " " << ready);
        const int32_t max_age = 4;
        std::vector<AGENT> agents(count);
        for (AGENT& agent : agents) {
          agent.SEX = random() % 2 ? 'm' : 'f';
          agent.AGE = static_cast<int32_t>(random() % 8);  // both sides of MAX_AGE and maturity
          agent.STATUS = agent.AGE >= MIN_REP_AGE ? 1 : 0;
        }
        // Exactly `ready` outputs, so that a read past them shows under the address sanitizer.
        std::vector<uint32_t> outputs(ready);
        for (uint32_t& output : outputs) output = random();
        if (ready > 0) outputs[0] = 0;
        if (ready > 1) outputs[1] = static_cast<uint32_t>(survive_below - 1);  // just below

        std::vector<AGENT> written = agents;
        const SurvivalStretch done = pass(written.data(), count, outputs.data(), ready, max_age,
                                          survive_below, written.data());
        // Every agent is passed unless the outputs ran out for the next ones.
        const int32_t left = count - done.agents;
        EXPECT_TRUE(left == 0 || ready - done.taken < std::min(left, 8)) << done.agents;
        const Pass expected =
            one_at_a_time(agents, done.agents, outputs.data(), max_age, survive_below);
        EXPECT_EQ(done.taken, expected.taken);
        ASSERT_EQ(done.survivors, static_cast<int32_t>(expected.survivors.size()));
        bool mature_male = false;
        for (int32_t k = 0; k < done.survivors; ++k) {
          EXPECT_EQ(load_agent(&written[k]), expected.survivors[k]) << k;
          mature_male |= is_mature_male(expected.survivors[k]);
        }
        EXPECT_EQ(done.mature_male, mature_male);
        for (int32_t k = done.agents; k < count; ++k)  // nothing past the passed agents
          EXPECT_EQ(load_agent(&written[k]), load_agent(&agents[k])) << k;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Passes, SurvivalStretches,
                         ::testing::Values(StretchCase{"OneAtATime", survive_in_order, false},
                                           StretchCase{"Avx512", lanes::avx512_survival, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
