#pragma once

// How a batch's runs start (scenario/start_ages.h): STARTPOPULATION's own start, the
// projection's stable ages and sexes, or a file's exact counts. The table is made once per
// batch, before its first run; with either of the last two, an animal at or past its sex's
// breeding age starts mature, and the first year's births see whether a mature male is there.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/agent.h"
#include "model/population.h"
#include "model/simulation_state.h"
#include "model/yearly_cycle.h"
#include "scenario/scenario_settings.h"

namespace zentrel {

struct StartTable {
  enum class Kind { kUniform, kStable, kCounts };
  Kind kind = Kind::kUniform;
  // For kStable, each class's agent and the upper bound of the draws (out of 2^32) that choose
  // it: the classes in order, females by age, then males; a class of no share is never chosen.
  std::vector<AGENT> classes;
  std::vector<uint64_t> below;
  // For kCounts: the file's animals of each age and sex, females by age, then males.
  struct Group {
    AGENT animal;
    int32_t count;
  };
  std::vector<Group> groups;
};

// The batch's N_INI for its settings: a file's sum of counts, else the one read.
void set_start_size(SimulationState& simulation, const ScenarioSettings& settings);

// The start of the batch whose parameters were just read. Throws ModelError, naming
// --initial-ages, when a stable start has no stable distribution (nothing is ever born) or
// MAX_AGE is too large for the projection.
StartTable start_table(const SimulationState& parameters, const ScenarioSettings& settings);

// The start from the table's classes or groups (not the uniform one). Kept out of line, so that
// the model's own start is compiled as it is without it.
template <class Source>
[[gnu::noinline]] void start_from_table(SimulationState& state, const StartTable& table,
                                        Source& source) {
  Population& population = state.POPULATION;
  population.clear();
  if (table.kind == StartTable::Kind::kCounts) {
    population.require_room_for(state.N_INI);
    for (const auto& [animal, count] : table.groups)
      for (int32_t k = 0; k < count; ++k) population.append(animal);
  } else if (state.N_INI > 0) {
    population.require_room_for(state.N_INI);
    for (int32_t k = 0; k < state.N_INI; ++k) {
      const uint64_t draw = source.next();
      const auto chosen = std::upper_bound(table.below.begin(), table.below.end(), draw);
      population.append(table.classes[static_cast<std::size_t>(chosen - table.below.begin())]);
    }
  }
  state.POPULATIONSIZE = population.size();
  state.MALES_AVAILABLE = has_mature_male(population) ? "yes" : "no";
}

// Replaces the population by the run's start: STARTPOPULATION's draws for a uniform start; N_INI
// draws, one per animal, for a stable one; no draw for a file's.
template <class Source>
void start_population(SimulationState& state, const StartTable& table, Source& source) {
  if (table.kind == StartTable::Kind::kUniform)
    STARTPOPULATION(state, source);
  else
    start_from_table(state, table, source);
}

}  // namespace zentrel
