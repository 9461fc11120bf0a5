#pragma once

// The agent budget of each batch a study, a search or a merge runs side by side.

#include <cstdint>
#include <optional>

namespace zentrel {

// `max_agents` when given, else an equal share of `total_budget` for each of `cores`.
int64_t shared_agent_budget(std::optional<int64_t> max_agents, int64_t total_budget, int cores);

// shared_agent_budget of this machine: the default budget (model/population.h) shared by its
// cores.
int64_t batch_agent_budget(std::optional<int64_t> max_agents);

}  // namespace zentrel
