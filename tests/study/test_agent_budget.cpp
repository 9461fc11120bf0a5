// The agent budget of each batch run side by side: the one given, else an equal share of the
// whole budget per core, rounded down.

#include "study/agent_budget.h"

#include <gtest/gtest.h>

#include "model/population.h"
#include "system/core_count.h"

namespace zentrel {
namespace {

// An empty max_agents asks for a share of total by cores; a value, even 0, is a budget in its own
// right and must come back unchanged.
struct BudgetCase {
  const char* name;
  std::optional<int64_t> max_agents;
  int64_t total;
  int cores;
  int64_t expected;
};

class SharedAgentBudget : public testing::TestWithParam<BudgetCase> {};

TEST_P(SharedAgentBudget, IsTheGivenBudgetOrAShareOfTheWhole) {
  const BudgetCase& c = GetParam();
  EXPECT_EQ(shared_agent_budget(c.max_agents, c.total, c.cores), c.expected);
}

// 1000 over 3 cores gives 333, leaving one agent unassigned rather than exceeding the whole.
// LargeWhole expects 2^40 / 16 = 2^36, which would not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharedAgentBudget,
    testing::Values(BudgetCase{"GivenWins", 5, 1000, 4, 5},
                    BudgetCase{"GivenZeroIsKept", 0, 1000, 4, 0},
                    BudgetCase{"GivenAboveTheWhole", 5000, 1000, 4, 5000},
                    BudgetCase{"OneCoreTakesAll", std::nullopt, 1000, 1, 1000},
                    BudgetCase{"EqualShares", std::nullopt, 1000, 4, 250},
                    BudgetCase{"ShareRoundedDown", std::nullopt, 1000, 3, 333},
                    BudgetCase{"LargeWhole", std::nullopt, int64_t{1} << 40, 16, int64_t{1} << 36}),
    [](const testing::TestParamInfo<BudgetCase>& info) { return std::string(info.param.name); });

// The expected share is computed from this machine's own budget and core count, so the test holds
// on differing hardware.
TEST(BatchAgentBudget, SharesThisMachinesDefaultBudgetByItsCores) {
  EXPECT_EQ(batch_agent_budget(std::nullopt), default_agent_budget() / core_count());
  EXPECT_EQ(batch_agent_budget(int64_t{12345}), 12345);
}

}  // namespace
}  // namespace zentrel
