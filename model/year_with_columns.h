#pragma once

// REPRODUCTION and SURVIVAL for a batch whose forces keep state for every animal
// (model/animal_columns.h): the same rule, the same draws in the same order and the same agents
// as in model/yearly_cycle.h, one agent at a time so that the columns learn which mother had
// which young and which animals survived. A batch without such state never comes here.

#include <cstdint>
#include <string_view>
#include <vector>

#include "generator/mt19937.h"
#include "model/agent.h"
#include "model/agent_word.h"
#include "model/animal_columns.h"
#include "model/birth_draws.h"
#include "model/simulation_state.h"
#include "model/survival_classes.h"
#include "model/survival_lanes.h"
#include "model/yearly_cycle.h"

namespace zentrel {

// REPRODUCTION under the state's birth rule: the breeding pool are the sires, each siring at
// most the rule's litters.
template <class Source>
[[gnu::noinline]] void reproduce_with_rule_and_columns(SimulationState& state, Source& source,
                                                       uint64_t birth_below,
                                                       AnimalColumns& columns) {
  const int32_t n = state.POPULATION.size();
  std::vector<int32_t>& mothers = columns.places();
  columns.set_sire_limit(state.birth_rule->polygyny);
  DrawCursor<Source> draws(source);
  try {
    reproduce_by_rule<true>(state, *state.birth_rule, draws, birth_below, columns.sires(), mothers);
  } catch (...) {
    columns.add_births(n, mothers);
    throw;
  }
  columns.add_births(n, mothers);
}

// Every mature female in population order draws once, and a young's sex when she gives birth.
template <class Source, class BirthThreshold>
void REPRODUCTION(SimulationState& state, Source& source, BirthThreshold&& birth_threshold_for,
                  AnimalColumns& columns) {
  Population& population = state.POPULATION;
  const int32_t n = population.size();
  state.POPULATIONSIZE = n;
  const uint64_t birth_below = birth_threshold_for(n);
  // Under the model's rule every mature male may sire, any number of litters.
  std::vector<int32_t>& sires = columns.sires();
  sires.clear();
  columns.set_sire_limit(0);
  if (n < 2 || !is_yes(state.MALES_AVAILABLE)) return;
  if (state.birth_rule != nullptr) {
    reproduce_with_rule_and_columns(state, source, birth_below, columns);
    return;
  }
  for (int32_t j = 0; j < n; ++j)
    if (is_mature_male(load_agent(population.data() + j))) sires.push_back(j);
  std::vector<int32_t>& mothers = columns.places();
  mothers.clear();
  const SexBelow sex{state.female_birth_below};
  DrawCursor<Source> draws(source);
  // Each young is appended as it is born, so the one that does not fit the budget throws with
  // the births before it in place, as REPRODUCTION's check of each birth does.
  try {
    for (int32_t j = 0; j < n; ++j) {
      if ((load_agent(population.data() + j) & 0xFFFFu) != kMatureFemale) continue;
      if (draws.next() >= birth_below) continue;
      population.append(AGENT{sex(draws.next()), 0, 0});
      mothers.push_back(j);
    }
  } catch (...) {
    columns.add_births(n, mothers);
    throw;
  }
  columns.add_births(n, mothers);
}

// Every agent in order, as SURVIVAL passes it; the places of the survivors go to the columns.
template <class Source, class SurvivalThreshold>
void SURVIVAL(SimulationState& state, Source& source, SurvivalThreshold&& survival_threshold_for,
              AnimalColumns& columns) {
  Population& population = state.POPULATION;
  const int32_t n = population.size();
  state.POPULATIONSIZE = n;
  const uint64_t survive_below = survival_threshold_for(n);
  const int32_t max_age = state.MAX_AGE;
  AGENT* const agents = population.data();
  AGENT* next_place = agents;
  bool males_available = false;
  std::vector<int32_t>& kept = columns.places();
  kept.clear();
  const BreedingAges ageing{state.female_breeding_age, state.male_breeding_age};
  const bool by_class = state.survival_classes != nullptr;
  const ClassThresholds thresholds =
      by_class ? state.survival_classes->thresholds(n) : ClassThresholds{nullptr, 0};
  {
    DrawCursor<Source> draws(source);
    for_each_step<1>(n, draws, [&](int32_t j, auto&& take) {
      const uint64_t agent = load_agent(agents + j);
      const uint64_t below =
          by_class ? thresholds(agent, static_cast<int32_t>(agent >> 32)) : survive_below;
      if (!survive_agent(agent, max_age, below, take, next_place, males_available, ageing)) return;
      ++next_place;
      kept.push_back(j);
    });
  }
  const auto survivors = static_cast<int32_t>(next_place - agents);
  population.truncate(survivors);
  state.POPULATIONSIZE = survivors;
  columns.keep(kept);
  const std::string_view males_text = males_available ? "yes" : "no";
  if (!is_text(state.MALES_AVAILABLE, males_text)) state.MALES_AVAILABLE = males_text;
}

}  // namespace zentrel
