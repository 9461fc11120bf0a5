/*
 * Gives a batch its agent budget: a given limit unsplit, otherwise the total divided by the cores
 * and rounded down.
 */
#include "study/agent_budget.h"

#include "model/population.h"
#include "system/core_count.h"

namespace zentrel {

int64_t shared_agent_budget(std::optional<int64_t> max_agents, int64_t total_budget, int cores) {
  // The division runs even when a limit is given, so `cores` must not be 0.
  return max_agents.value_or(total_budget / cores);
}

int64_t batch_agent_budget(std::optional<int64_t> max_agents) {
  return shared_agent_budget(max_agents, default_agent_budget(), core_count());
}

}  // namespace zentrel
