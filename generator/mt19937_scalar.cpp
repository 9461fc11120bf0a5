// The block step one word at a time, exactly as the algorithm states it: the reference.

#include "generator/mt19937_blocks.h"
#include "generator/mt19937_twist.h"

namespace zentrel::blocks {

void scalar_block_step(uint32_t* state, uint32_t* outputs) {
  twist_words(state, 0, kWords);
  for (int k = 0; k < kWords; ++k) outputs[k] = temper(state[k]);
}

uint64_t scalar_below_mask(const uint32_t* outputs, int count, uint32_t threshold) {
  uint64_t mask = 0;
  for (int k = 0; k < count; ++k) mask |= static_cast<uint64_t>(outputs[k] < threshold) << k;
  return mask;
}

}  // namespace zentrel::blocks
