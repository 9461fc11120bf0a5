#pragma once

// An agent as one 64-bit word, and the year's change of it, for the passes over the population.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/agent.h"

namespace zentrel {

// An agent as one 64-bit word, SEX in the lowest byte, STATUS in the next, AGE in the upper half:
// one load, one store and a few integer operations instead of three of each.
static_assert(offsetof(AGENT, SEX) == 0 && offsetof(AGENT, STATUS) == 1 &&
              offsetof(AGENT, AGE) == 4 && std::endian::native == std::endian::little);

inline uint64_t load_agent(const AGENT* agent) {
  uint64_t word;
  std::memcpy(&word, agent, sizeof word);
  return word;
}

inline void store_agent(AGENT* agent, uint64_t word) {
  std::memcpy(agent, &word, sizeof word);
}

// One year older, mature from MIN_REP_AGE; `age` is the agent's AGE before. (Ages stay far below
// 2^31, so AGE + 1 >= MIN_REP_AGE is AGE >= MIN_REP_AGE - 1.)
inline uint64_t aged_agent(uint64_t agent, int32_t age) {
  constexpr uint64_t kOneYear = uint64_t{1} << 32;
  constexpr uint64_t kAgeAndSex = 0xFFFFFFFF000000FFu;
  const uint64_t mature = age >= MIN_REP_AGE - 1 ? 1 : 0;
  return ((agent + kOneYear) & kAgeAndSex) | (mature << 8);
}

// The year's change of an agent with the model's maturity at MIN_REP_AGE.
struct ModelAgeing {
  uint64_t operator()(uint64_t agent, int32_t age) const { return aged_agent(agent, age); }
};

// The same with a breeding age of its own for each sex: one year older, mature once its new AGE
// is `females` or `males` (0 and 1 alike: mature from its first ageing). At MIN_REP_AGE for both
// it is ModelAgeing.
struct BreedingAges {
  int32_t females;
  int32_t males;
  uint64_t operator()(uint64_t agent, int32_t age) const {
    constexpr uint64_t kOneYear = uint64_t{1} << 32;
    constexpr uint64_t kAgeAndSex = 0xFFFFFFFF000000FFu;
    const int32_t from = (agent & 0xFFu) == static_cast<uint8_t>('f') ? females : males;
    const uint64_t mature = age >= from - 1 ? 1 : 0;
    return ((agent + kOneYear) & kAgeAndSex) | (mature << 8);
  }
};

// SEX and STATUS 1 in an agent's lowest two bytes.
inline constexpr uint32_t kMatureFemale = 'f' | (1u << 8);
inline constexpr uint32_t kMatureMale = 'm' | (1u << 8);

inline bool is_mature_male(uint64_t agent) {
  return (agent & 0xFFFFu) == kMatureMale;
}

}  // namespace zentrel
