#pragma once

// The population's life: STARTPOPULATION builds a run's agents, and every year is REPRODUCTION
// then SURVIVAL. Each takes its source of 32-bit draws as a parameter (the generator in a batch,
// scripted outputs in tests); the order of the draws is part of the model.
//
// A batch passes the two rates' thresholds through YearRates, which remembers them for the
// sizes met before; on their own, REPRODUCTION and SURVIVAL evaluate the rate rule every time.
// Both are flattened: their loops are only fast with every helper and lambda inlined, which the
// compiler does not always choose by itself at -O2.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "generator/mt19937.h"
#include "model/agent.h"
#include "model/birth_draws.h"
#include "model/birth_rule.h"
#include "model/rates.h"
#include "model/simulation_state.h"
#include "model/survival_by_class.h"
#include "model/survival_lanes.h"
#include "model/year_array.h"

namespace zentrel {

// The thresholds of both rates with the batch's parameters, for any population size.
struct YearRates {
  explicit YearRates(const SimulationState& state)
      : birth(state.REP_PROB, state.ALPHAR, state.BETAR, birth_threshold),
        survival(state.SURV_PROB, state.ALPHAS, state.BETAS, survival_threshold) {}

  ThresholdCache birth;
  ThresholdCache survival;
};

// Compared character by character: a library call for three characters is a noticeable part of
// a small population's year.
inline bool is_text(const std::string& text, std::string_view wanted) {
  if (text.size() != wanted.size()) return false;
  for (std::size_t k = 0; k < wanted.size(); ++k)
    if (text[k] != wanted[k]) return false;
  return true;
}

inline bool is_yes(const std::string& text) {
  return is_text(text, "yes");
}

// Replaces the population by N_INI new agents, each with an age drawn below 10 and then a sex.
template <class Source>
void STARTPOPULATION(SimulationState& state, Source& source) {
  Population& population = state.POPULATION;
  population.clear();
  if (state.N_INI < 1) return;
  population.require_room_for(state.N_INI);
  DrawCursor<Source> draws(source);
  // Two draws per agent, read straight from the generator's ready block where it has them.
  for_each_step<2>(state.N_INI, draws, [&population](int32_t, auto&& take) {
    const int32_t age = integer_from_output(take(true), 10);
    const char sex = sex_from_draw(take(true));
    population.append(AGENT{sex, 0, age});
  });
}

// Every mature female draws once; below the reproduction rate for the size at the start of the
// year she has one young, whose sex is drawn at once. Needs two agents and a mature male. A birth
// rule in the state (model/birth_rule.h) takes its own pass instead.
template <class Source, class BirthThreshold>
[[gnu::flatten]] void REPRODUCTION(SimulationState& state, Source& source,
                                   BirthThreshold&& birth_threshold_for) {
  Population& population = state.POPULATION;
  const int32_t n = population.size();
  state.POPULATIONSIZE = n;
  const uint64_t birth_below = birth_threshold_for(n);
  if (n < 2 || !is_yes(state.MALES_AVAILABLE)) return;
  if (state.birth_rule != nullptr) {
    DrawCursor<Source> draws(source);
    BirthRule& rule = *state.birth_rule;
    reproduce_by_rule<false>(state, rule, draws, birth_below, rule.pool, rule.mothers);
    return;
  }
  // Nothing of a mother but her being a mature female matters, so the draws can be taken in a
  // loop over their number alone; the young go behind the last agent, never visited here.
  AGENT* agents = population.data();
  const int32_t mothers = count_mature_females(agents, n);
  DrawCursor<Source> draws(source);
  if (!population.make_room_for(mothers)) {
    // Near the budget: each birth is checked, and the one that does not fit ends the year.
    const SexBelow sex{state.female_birth_below};
    for (int32_t k = 0; k < mothers; ++k)
      if (draws.next() < birth_below) population.append(AGENT{sex(draws.next()), 0, 0});
    return;
  }
  // Even sexes keep their branchless draw.
  const int32_t births =
      state.female_birth_below == kFemaleThreshold
          ? draw_births(draws, mothers, birth_below, agents + n)
          : draw_births_below(draws, mothers, birth_below, agents + n, state.female_birth_below);
  population.extend_into_room(n + births);
}

template <class Source>
void REPRODUCTION(SimulationState& state, Source& source) {
  REPRODUCTION(state, source, [&state](int32_t n) {
    return birth_threshold(RATE(state.REP_PROB, state.ALPHAR, state.BETAR, n));
  });
}

template <class Source>
void REPRODUCTION(SimulationState& state, Source& source, YearRates& rates) {
  REPRODUCTION(state, source, rates.birth);
}

// SURVIVAL's pass with breeding ages of their own: the same draws one agent at a time, each
// survivor matured by its sex's age. Kept out of SURVIVAL's flattened body so that the model's
// own pass stays as it is compiled without it. Returns the place after the last survivor.
template <class Source>
[[gnu::noinline]] AGENT* survive_with_breeding_ages(SimulationState& state,
                                                    DrawCursor<Source>& draws,
                                                    uint64_t survive_below, bool& males_available) {
  const int32_t n = state.POPULATION.size();
  const int32_t max_age = state.MAX_AGE;
  AGENT* const agents = state.POPULATION.data();
  AGENT* next_place = agents;
  const BreedingAges ageing{state.female_breeding_age, state.male_breeding_age};
  for_each_step<1>(n, draws, [&](int32_t j, auto&& take) {
    next_place += survive_agent(load_agent(agents + j), max_age, survive_below, take, next_place,
                                males_available, ageing)
                      ? 1
                      : 0;
  });
  return next_place;
}

// Every agent past MAX_AGE dies without a draw; every other draws and dies above the survival
// rate for the size after the births (or its class's, with survival by age). Survivors close
// ranks in order, age by one, and mature at MIN_REP_AGE (or the state's breeding ages). One pass
// does all three and notes whether a mature male survived; every agent is written back in the next
// free place whether it lives or not, so no branch depends on the draws.
template <class Source, class SurvivalThreshold>
[[gnu::flatten]] void SURVIVAL(SimulationState& state, Source& source,
                               SurvivalThreshold&& survival_threshold_for) {
  Population& population = state.POPULATION;
  const int32_t n = population.size();
  state.POPULATIONSIZE = n;
  const uint64_t survive_below = survival_threshold_for(n);
  const int32_t max_age = state.MAX_AGE;
  AGENT* const agents = population.data();
  AGENT* next_place = agents;  // where the next survivor goes
  bool males_available = false;
  {
    DrawCursor<Source> draws(source);
    const auto pass_agent = [&](int32_t j, auto&& take) {
      next_place += survive_agent(load_agent(agents + j), max_age, survive_below, take, next_place,
                                  males_available)
                        ? 1
                        : 0;
    };
    if (state.survival_classes != nullptr) {
      next_place = survive_by_class(state, draws, males_available);
    } else if (state.female_breeding_age != MIN_REP_AGE || state.male_breeding_age != MIN_REP_AGE) {
      next_place = survive_with_breeding_ages(state, draws, survive_below, males_available);
    } else if constexpr (std::is_same_v<Source, Mt19937>) {
      const SurvivalLanes lanes = survival_lanes(draws.variant());
      const auto advance = [&](SurvivalStretch done) {
        draws.skip(done.taken);
        next_place += done.survivors;
        males_available |= done.mature_male;
        return done.agents;
      };
      // Up to eight agents at a time where the lanes have the outputs, one at a time for the
      // rest of the ready block, and one agent with its own draw where the block ends.
      int32_t j = 0;
      while (j < n) {
        if (lanes != nullptr)
          j += advance(lanes(agents + j, n - j, draws.ready_outputs(), draws.ready(), max_age,
                             survive_below, next_place));
        j += advance(survive_in_order(agents + j, n - j, draws.ready_outputs(), draws.ready(),
                                      max_age, survive_below, next_place));
        if (j < n) pass_agent(j++, [&draws](bool wanted) { return draws.next_if(wanted); });
      }
    } else {
      for_each_step<1>(n, draws, pass_agent);
    }
  }
  const auto survivors = static_cast<int32_t>(next_place - agents);
  population.truncate(survivors);
  state.POPULATIONSIZE = survivors;
  // The text changes seldom; rewriting it every year would cost more than a small year's draws.
  const std::string_view males_text = males_available ? "yes" : "no";
  if (!is_text(state.MALES_AVAILABLE, males_text)) state.MALES_AVAILABLE = males_text;
}

template <class Source>
void SURVIVAL(SimulationState& state, Source& source) {
  SURVIVAL(state, source, [&state](int32_t n) {
    return survival_threshold(RATE(state.SURV_PROB, state.ALPHAS, state.BETAS, n));
  });
}

template <class Source>
void SURVIVAL(SimulationState& state, Source& source, YearRates& rates) {
  SURVIVAL(state, source, rates.survival);
}

// A run's years (state.years) on the population STARTPOPULATION has built, each REPRODUCTION then
// SURVIVAL, and after each `year_end(year, size)` with the year (1 to state.years) and the size at
// its end: the years of a batch and of a study's batch alike.
template <class Source, class YearEnd>
[[gnu::always_inline]] inline void run_years(SimulationState& state, Source& source,
                                             YearRates& rates, YearEnd&& year_end) {
  const int years = state.years;
  for (int year = 1; year <= years; ++year) {
    REPRODUCTION(state, source, rates);
    SURVIVAL(state, source, rates);
    year_end(year, state.POPULATIONSIZE);
  }
}

}  // namespace zentrel
