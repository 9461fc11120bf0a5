#pragma once

// How mothers breed when a force sets litters, a mating system or a breeding pool
// (scenario/births_force.cpp): the state points to the rule, and REPRODUCTION then takes the
// rule's own pass below instead of the model's one young per mother. The order of the draws,
// all from the model's source: first one per mature male for the breeding pool (none when every
// male breeds), then each mature female in population order her birth draw and, when she breeds,
// one for her litter's size (none with a single size) and one per young for its sex.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "generator/mt19937.h"
#include "model/agent.h"
#include "model/agent_word.h"
#include "model/animal_columns.h"
#include "model/birth_draws.h"
#include "model/population.h"
#include "model/rates.h"
#include "model/simulation_state.h"

namespace zentrel {

// 2^32: a threshold that every 32-bit draw is below.
inline constexpr uint64_t kEveryDraw = uint64_t{1} << 32;

struct BirthRule {
  // A litter has sizes[k] young for the first k whose threshold litter_below[k] (out of 2^32,
  // increasing, the last kEveryDraw) its draw is below. One size: no draw.
  std::vector<int32_t> sizes{1};
  std::vector<uint64_t> litter_below{kEveryDraw};
  // Litters a breeding male may sire in a year; 0 for any number.
  int32_t polygyny = 0;
  // A mature male is in the year's breeding pool when his draw is below this; kEveryDraw: every
  // mature male is, without a draw.
  uint64_t male_breeding_below = kEveryDraw;
  // The maximum breeding probability of a mother at the breeding age, one year older, ..., the
  // last for every older mother, in place of the year's RMAX; empty: the year's RMAX for all. Each
  // is multiplied by the year's factor (its RMAX over REP_PROB, from the forces before) and
  // follows the density dependence of R(N) as RMAX does.
  std::vector<double> rmax_by_age;
  double rmax_factor = 1.0;
  // Counted by every REPRODUCTION under the rule: the litters born and their young.
  int64_t* litters = nullptr;
  int64_t* young = nullptr;
  // Room for the places of the pool and the mothers, which the model's own path does not keep.
  std::vector<int32_t> pool;
  std::vector<int32_t> mothers;
  std::vector<uint64_t> below_by_age;  // the year's thresholds of rmax_by_age
};

// The size of a litter from its draw.
inline int32_t litter_size(const BirthRule& rule, uint32_t output) {
  std::size_t k = 0;
  while (output >= rule.litter_below[k]) ++k;
  return rule.sizes[k];
}

// The mature males among the agents, two agents per vector operation as count_mature_females
// counts the females.
inline int32_t count_mature_males(const AGENT* agents, int32_t n) {
  using Lanes = uint32_t __attribute__((vector_size(16)));
  constexpr Lanes kSexAndStatus = {0xFFFF, 0, 0xFFFF, 0};
  constexpr Lanes kPattern = {kMatureMale, 0, kMatureMale, 0};
  Lanes tally = {0, 0, 0, 0};
  int32_t j = 0;
  for (; j + 2 <= n; j += 2) {
    Lanes words;
    std::memcpy(&words, agents + j, sizeof words);
    tally -= reinterpret_cast<Lanes>((words & kSexAndStatus) == kPattern);
  }
  auto count = static_cast<int32_t>(tally[0] + tally[2]);
  if (j < n) count += is_mature_male(load_agent(agents + j)) ? 1 : 0;
  return count;
}

// The litters of one mother who breeds, appended one young after another; returns her young.
template <class Source>
inline int32_t add_litter(Population& population, const BirthRule& rule, DrawCursor<Source>& draws,
                          SexBelow sex) {
  const int32_t size =
      rule.sizes.size() == 1 ? rule.sizes.front() : litter_size(rule, draws.next());
  for (int32_t k = 0; k < size; ++k) population.append(AGENT{sex(draws.next()), 0, 0});
  return size;
}

// REPRODUCTION under the rule, once the year has two agents and a mature male: the breeding
// pool, then the litters, appended one young after another. With kPlaces the pool's places go to
// `sires` (places before the births) and each young's mother's place to `mothers`; without, only
// their numbers count and, with no rates by age, the mothers are taken by their number alone, as
// the model's own REPRODUCTION takes them. A young that does not fit the budget throws with those
// before it in place.
template <bool kPlaces, class Source>
[[gnu::noinline]] void reproduce_by_rule(SimulationState& state, BirthRule& rule,
                                         DrawCursor<Source>& draws, uint64_t birth_below,
                                         std::vector<int32_t>& sires,
                                         std::vector<int32_t>& mothers) {
  Population& population = state.POPULATION;
  const int32_t n = population.size();
  if constexpr (kPlaces) {
    sires.clear();
    mothers.clear();
  }
  int64_t pool = 0;
  const bool whole_pool = rule.male_breeding_below == kEveryDraw;
  // Every mature male is in the pool without a draw: only polygyny needs to count them.
  if (!kPlaces && whole_pool && rule.polygyny > 0) {
    pool = count_mature_males(population.data(), n);
  } else if (kPlaces || !whole_pool) {
    for (int32_t j = 0; j < n; ++j) {
      if (!is_mature_male(load_agent(population.data() + j))) continue;
      if (!whole_pool && draws.next() >= rule.male_breeding_below) continue;
      ++pool;
      if constexpr (kPlaces) sires.push_back(j);
    }
    // A pool drawn empty lets no female breed; a whole pool has the male the year found.
    if (!whole_pool && pool == 0) return;
  }
  // Under polygyny the pool sires at most H litters a male; the mothers after those do not breed.
  const int64_t most_litters = rule.polygyny > 0 ? int64_t{rule.polygyny} * pool : n;
  const SexBelow sex{state.female_birth_below};
  int64_t litters = 0;
  if (!kPlaces && rule.rmax_by_age.empty()) {
    const int32_t females = count_mature_females(population.data(), n);
    for (int32_t k = 0; k < females && litters < most_litters; ++k) {
      if (draws.next() >= birth_below) continue;
      ++litters;
      ++*rule.litters;
      *rule.young += add_litter(population, rule, draws, sex);
    }
    return;
  }
  rule.below_by_age.clear();
  for (const double value : rule.rmax_by_age)
    rule.below_by_age.push_back(birth_threshold(
        RATE(std::min(1.0, value * rule.rmax_factor), state.ALPHAR, state.BETAR, n)));
  const auto last_age = static_cast<int32_t>(rule.below_by_age.size()) - 1;
  for (int32_t j = 0; j < n && litters < most_litters; ++j) {
    const uint64_t agent = load_agent(population.data() + j);
    if ((agent & 0xFFFFu) != kMatureFemale) continue;
    const uint64_t below =
        last_age < 0
            ? birth_below
            : rule.below_by_age[static_cast<std::size_t>(std::clamp(
                  static_cast<int32_t>(agent >> 32) - state.female_breeding_age, 0, last_age))];
    if (draws.next() >= below) continue;
    const int32_t size =
        rule.sizes.size() == 1 ? rule.sizes.front() : litter_size(rule, draws.next());
    ++litters;
    ++*rule.litters;
    for (int32_t k = 0; k < size; ++k) {
      population.append(AGENT{sex(draws.next()), 0, 0});
      if constexpr (kPlaces) mothers.push_back(j);
      ++*rule.young;
    }
  }
}

}  // namespace zentrel
