#pragma once

// The population's life: STARTPOPULATION builds a run's agents, and every year is REPRODUCTION
// then SURVIVAL. Each takes its source of 32-bit draws as a parameter (the generator in a batch,
// scripted outputs in tests); the order of the draws is part of the model.

#include <cstdint>

#include "model/agent.h"
#include "model/model_state.h"
#include "model/mt19937.h"
#include "model/rates.h"

namespace zentrel {

inline char sex_from_draw(uint32_t output) {
  return output < kFemaleThreshold ? 'f' : 'm';
}

// Replaces the population by N_INI new agents, each with an age drawn below 10 and then a sex.
template <class Source>
void STARTPOPULATION(ModelState& state, Source& draws) {
  Population& population = state.POPULATION;
  population.clear();
  if (state.N_INI < 1) return;
  population.require_room_for(state.N_INI);
  for (int32_t k = 0; k < state.N_INI; ++k) {
    const int32_t age = DRAW_INTEGER(draws, 10);
    const char sex = sex_from_draw(draws.next());
    population.append(AGENT{sex, 0, age});
  }
}

// Every mature female draws once; below the reproduction rate for the size at the start of the
// year she has one young, whose sex is drawn at once. Needs two agents and a mature male.
template <class Source>
void REPRODUCTION(ModelState& state, Source& draws) {
  Population& population = state.POPULATION;
  const int32_t n = population.size();
  state.POPULATIONSIZE = n;
  const double current_rep = RATE(state.REP_PROB, state.ALPHAR, state.BETAR, n);
  if (n < 2 || state.MALES_AVAILABLE != "yes") return;
  const uint64_t birth_below = birth_threshold(current_rep);
  // Newborns are appended behind position n - 1 and so are never visited here.
  for (int32_t i = 0; i < n; ++i) {
    const AGENT& mother = population[i];
    if (mother.SEX != 'f' || mother.STATUS != 1) continue;
    if (draws.next() < birth_below) population.append(AGENT{sex_from_draw(draws.next()), 0, 0});
  }
}

// Every agent past MAX_AGE dies without a draw; every other draws and dies above the survival
// rate for the size after the births. Survivors close ranks in order, age by one, and mature at
// MIN_REP_AGE. One pass does all three.
template <class Source>
void SURVIVAL(ModelState& state, Source& draws) {
  Population& population = state.POPULATION;
  const int32_t n = population.size();
  state.POPULATIONSIZE = n;
  const double current_surv = RATE(state.SURV_PROB, state.ALPHAS, state.BETAS, n);
  const uint64_t survive_below = survival_threshold(current_surv);
  const int32_t max_age = state.MAX_AGE;
  AGENT* agents = population.data();
  int32_t survivors = 0;
  bool males_available = false;
  for (int32_t j = 0; j < n; ++j) {
    AGENT agent = agents[j];
    if (agent.AGE > max_age || draws.next() >= survive_below) continue;
    agent.AGE += 1;
    agent.STATUS = agent.AGE >= MIN_REP_AGE ? 1 : 0;
    males_available |= agent.SEX == 'm' && agent.STATUS == 1;
    agents[survivors++] = agent;
  }
  population.truncate(survivors);
  state.POPULATIONSIZE = survivors;
  state.MALES_AVAILABLE = males_available ? "yes" : "no";
}

}  // namespace zentrel
