#pragma once

// REPRODUCTION's draws: how many mature females there are, and which of them give birth to which
// young. Each mother takes one output, and a second for the young's sex when the first is below
// the birth threshold.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "generator/mt19937.h"
#include "model/agent.h"
#include "model/agent_word.h"
#include "model/rates.h"

namespace zentrel {

// 'f' below one half, else 'm': the top bit of the output, without a branch on it.
inline char sex_from_draw(uint32_t output) {
  static_assert(kFemaleThreshold == uint64_t{1} << 31);
  return static_cast<char>('f' + ('m' - 'f') * static_cast<int>(output >> 31));
}

// A young's sex from its draw: as many males as females.
struct EvenSex {
  char operator()(uint32_t output) const { return sex_from_draw(output); }
};

// A young's sex from its draw when the share of males is another: 'f' below `female_below`
// (out of 2^32), else 'm'. At kFemaleThreshold it is EvenSex.
struct SexBelow {
  uint64_t female_below;
  char operator()(uint32_t output) const { return output < female_below ? 'f' : 'm'; }
};

// Two agents per vector operation: the 32-bit lanes holding SEX and STATUS are compared with a
// mature female's, and each match subtracts -1 from its lane of the tally.
inline int32_t count_mature_females(const AGENT* agents, int32_t n) {
  using Lanes = uint32_t __attribute__((vector_size(16)));  // two agents: low word, AGE
  constexpr Lanes kSexAndStatus = {0xFFFF, 0, 0xFFFF, 0};
  constexpr Lanes kPattern = {kMatureFemale, 0, kMatureFemale, 0};
  Lanes tally = {0, 0, 0, 0};
  int32_t j = 0;
#pragma GCC unroll 4
  for (; j + 2 <= n; j += 2) {
    Lanes words;
    std::memcpy(&words, agents + j, sizeof words);
    tally -= reinterpret_cast<Lanes>((words & kSexAndStatus) == kPattern);
  }
  auto count = static_cast<int32_t>(tally[0] + tally[2]);
  if (j < n) count += (load_agent(agents + j) & 0xFFFFu) == kMatureFemale ? 1 : 0;
  return count;
}

// `mothers` mature females in turn: each takes an output and, when it is below `birth_below`, a
// second for the young's sex. The young go to young[0], young[1], ...; returns their number.
template <class Source, class Sex = EvenSex>
int32_t draw_births(DrawCursor<Source>& draws, int32_t mothers, uint64_t birth_below, AGENT* young,
                    Sex sex = {}) {
  int32_t births = 0;
  for (int32_t k = 0; k < mothers; ++k) {
    if (draws.next() < birth_below) young[births++] = AGENT{sex(draws.next()), 0, 0};
  }
  return births;
}

// The same from the generator. Which output a mother takes depends on every birth before hers:
// the loop is a chain from one mother to the next, kept short by testing up to 64 outputs at a
// time into a bit mask, so that a step of the chain is a shift and an add. Every mother writes a
// young, and only a birth keeps it, so no branch depends on the draws (young[births] may be
// written too).
template <class Sex = EvenSex>
int32_t draw_births(DrawCursor<Mt19937>& draws, int32_t mothers, uint64_t birth_below, AGENT* young,
                    Sex sex = {}) {
  int32_t births = 0;
  while (mothers > 0) {
    // A mother takes at most two outputs, so a window of 2k + 1 outputs serves k mothers
    // whatever their births: the chain needs no test for the window's end.
    const int window =
        static_cast<int>(std::min<int64_t>({draws.ready(), 64, 2 * int64_t{mothers} + 1}));
    const int served = std::min(mothers, (window - 1) / 2);
    if (served == 0) {  // the block ends within this mother's draws
      if (draws.next() < birth_below) young[births++] = AGENT{sex(draws.next()), 0, 0};
      --mothers;
      continue;
    }
    const uint32_t* outputs = draws.ready_outputs();
    const uint64_t below = draws.below_mask(window, birth_below);
    int taken = 0;
    for (int k = 0; k < served; ++k) {
      const auto birth = static_cast<int>((below >> taken) & 1u);
      // AGE 0 and STATUS 0 around the SEX byte.
      store_agent(young + births, static_cast<uint8_t>(sex(outputs[taken + 1])));
      births += birth;
      taken += 1 + birth;
    }
    mothers -= served;
    draws.skip(taken);
  }
  return births;
}

// The draws with another share of males, kept out of REPRODUCTION's flattened body so that the
// model's own draw stays as it is compiled without it.
template <class Source>
[[gnu::noinline]] int32_t draw_births_below(DrawCursor<Source>& draws, int32_t mothers,
                                            uint64_t birth_below, AGENT* young,
                                            uint64_t female_below) {
  return draw_births(draws, mothers, birth_below, young, SexBelow{female_below});
}

}  // namespace zentrel
