// The survival passes by class over a stretch of ready outputs, eight lanes at a time (AVX-512)
// and one agent at a time, against the rule applied to one agent after another by hand: the same
// outputs taken, the same survivors aged and matured by their sex's breeding age, in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "model/agent_word.h"
#include "model/survival_by_class.h"
#include "model/survival_class_lanes.h"

namespace zentrel {
namespace {

struct ClassStretchCase {
  const char* name;
  ClassSurvivalLanes pass;
  bool needs_avx512;
};

SurvivalStretch one_by_one(const AGENT* agents, int32_t count, const uint32_t* outputs,
                           int32_t ready, int32_t max_age, ClassThresholds thresholds,
                           BreedingAges ageing, AGENT* next_place) {
  return survive_classes_in_order(agents, count, outputs, ready, max_age, thresholds, ageing,
                                  next_place);
}

const ClassStretchCase kCases[] = {
    {"OneAgentAtATime", one_by_one, false},
    {"Avx512", lanes::avx512_class_survival, true},
};

class ClassStretches : public ::testing::TestWithParam<ClassStretchCase> {};

TEST_P(ClassStretches, MatchTheRuleAppliedByHand) {
  if (GetParam().needs_avx512 && !processor_supports(GeneratorVariant::Avx512))
    GTEST_SKIP() << "no AVX-512";
  std::mt19937 random(11);
  // Three classes a sex, with thresholds from none to every output.
  const std::vector<uint64_t> row{0, 0x40000000u, uint64_t{1} << 32, 0xC0000000u, 1, 0x80000000u};
  const ClassThresholds thresholds{row.data(), 3};
  const int32_t max_age = 5;
  for (const BreedingAges ageing : {BreedingAges{3, 3}, BreedingAges{1, 5}}) {
    for (const int32_t count : {0, 1, 7, 8, 9, 30, 203}) {
      for (const int32_t ready : {0, 1, 7, 8, 29, 624}) {
        SCOPED_TRACE(::testing::Message()
                     << ageing.females << ageing.males << " " << count << " " << ready);
        std::vector<AGENT> agents(count);
        for (AGENT& agent : agents) {
          agent.SEX = random() % 2 ? 'm' : 'f';
          agent.AGE = static_cast<int32_t>(random() % 9);  // past the last class and MAX_AGE
          agent.STATUS = 0;
        }
        std::vector<uint32_t> outputs(ready);
        for (uint32_t& output : outputs) output = static_cast<uint32_t>(random());
        std::vector<AGENT> written = agents;
        const SurvivalStretch done = GetParam().pass(written.data(), count, outputs.data(), ready,
                                                     max_age, thresholds, ageing, written.data());
        ASSERT_LE(done.agents, count);
        if (ready >= count + 8) {
          EXPECT_EQ(done.agents, count);  // enough outputs for every agent
        }
        // By hand: each agent up to MAX_AGE takes the next output and survives below its class's
        // threshold (females 0 to 2, males 3 to 5 in the row).
        int32_t taken = 0;
        std::vector<AGENT> survivors;
        bool mature_male = false;
        for (int32_t j = 0; j < done.agents; ++j) {
          const AGENT& a = agents[j];
          if (a.AGE > max_age) continue;
          const uint64_t below = row[(a.SEX == 'f' ? 0 : 3) + std::min(a.AGE, 2)];
          ASSERT_LT(taken, ready);
          if (outputs[taken++] >= below) continue;
          const int32_t from = a.SEX == 'f' ? ageing.females : ageing.males;
          const AGENT aged{a.SEX, static_cast<int8_t>(a.AGE + 1 >= from ? 1 : 0), a.AGE + 1};
          survivors.push_back(aged);
          mature_male |= aged.SEX == 'm' && aged.STATUS == 1;
        }
        EXPECT_EQ(done.taken, taken);
        ASSERT_EQ(done.survivors, static_cast<int32_t>(survivors.size()));
        for (std::size_t k = 0; k < survivors.size(); ++k) {
          EXPECT_EQ(written[k].SEX, survivors[k].SEX) << k;
          EXPECT_EQ(written[k].AGE, survivors[k].AGE) << k;
          EXPECT_EQ(written[k].STATUS, survivors[k].STATUS) << k;
        }
        EXPECT_EQ(done.mature_male, mature_male);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Passes, ClassStretches, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zentrel
