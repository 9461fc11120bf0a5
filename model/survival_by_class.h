#pragma once

// SURVIVAL's pass with a threshold for each sex and age class (model/survival_classes.h): the
// model's rule and draws, one agent after another, each agent's threshold its class's. Kept out
// of SURVIVAL's flattened body, so that the model's own pass stays as it is compiled without it.

#include <cstdint>
#include <type_traits>

#include "generator/mt19937.h"
#include "model/agent.h"
#include "model/agent_word.h"
#include "model/simulation_state.h"
#include "model/survival_class_lanes.h"
#include "model/survival_classes.h"
#include "model/survival_lanes.h"

namespace zentrel {

// The pass over the outputs ready in the generator's block, as survive_in_order
// (model/survival_lanes.h) with each agent's class threshold: every variable of the loop stays
// in a register, the thresholds' row and size among them.
inline SurvivalStretch survive_classes_in_order(const AGENT* agents, int32_t count,
                                                const uint32_t* outputs, int32_t ready,
                                                int32_t max_age, ClassThresholds thresholds,
                                                BreedingAges ageing, AGENT* next_place) {
  const uint32_t* output = outputs;
  AGENT* place = next_place;
  bool mature_male = false;
  const auto take = [&output](bool wanted) {
    const uint32_t draw = *output;
    output += wanted ? 1 : 0;
    return draw;
  };
  int32_t j = 0;
  for (;;) {
    const auto left = static_cast<int32_t>(outputs + ready - output);
    const int32_t end = count - j < left ? count : j + left;
    if (end == j) break;
#pragma GCC unroll 2
    for (; j < end; ++j) {
      const uint64_t agent = load_agent(agents + j);
      const uint64_t below = thresholds(agent, static_cast<int32_t>(agent >> 32));
      place += survive_agent(agent, max_age, below, take, place, mature_male, ageing) ? 1 : 0;
    }
  }
  return {j, static_cast<int32_t>(output - outputs), static_cast<int32_t>(place - next_place),
          mature_male};
}

// The whole pass; returns the place after the last survivor.
template <class Source>
[[gnu::noinline]] AGENT* survive_by_class(SimulationState& state, DrawCursor<Source>& draws,
                                          bool& males_available) {
  const int32_t n = state.POPULATION.size();
  const int32_t max_age = state.MAX_AGE;
  AGENT* const agents = state.POPULATION.data();
  AGENT* next_place = agents;
  const ClassThresholds thresholds = state.survival_classes->thresholds(n);
  const BreedingAges ageing{state.female_breeding_age, state.male_breeding_age};
  const auto pass_agent = [&](int32_t j, auto&& take) {
    const uint64_t agent = load_agent(agents + j);
    const uint64_t below = thresholds(agent, static_cast<int32_t>(agent >> 32));
    next_place +=
        survive_agent(agent, max_age, below, take, next_place, males_available, ageing) ? 1 : 0;
  };
  if constexpr (std::is_same_v<Source, Mt19937>) {
    // Up to eight agents at a time where the lanes have the outputs, one at a time for the rest
    // of the ready block, and one agent with its own draw where the block ends.
    const ClassSurvivalLanes lanes = class_survival_lanes(draws.variant());
    const auto advance = [&](SurvivalStretch done) {
      draws.skip(done.taken);
      next_place += done.survivors;
      males_available |= done.mature_male;
      return done.agents;
    };
    int32_t j = 0;
    while (j < n) {
      if (lanes != nullptr)
        j += advance(lanes(agents + j, n - j, draws.ready_outputs(), draws.ready(), max_age,
                           thresholds, ageing, next_place));
      j += advance(survive_classes_in_order(agents + j, n - j, draws.ready_outputs(), draws.ready(),
                                            max_age, thresholds, ageing, next_place));
      if (j < n) pass_agent(j++, [&draws](bool wanted) { return draws.next_if(wanted); });
    }
  } else {
    for_each_step<1>(n, draws, pass_agent);
  }
  return next_place;
}

}  // namespace zentrel
