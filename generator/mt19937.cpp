/*
 * Regenerates the block of outputs when it runs out, first rebuilding the state if a seed is
 * pending.
 */
#include "generator/mt19937.h"

namespace zentrel {

void Mt19937::refill() {
  if (position_ == kReseed) {
    state_[0] = seed_;
    for (uint32_t i = 1; i < kWords; ++i) {
      const uint32_t prev = state_[i - 1];
      state_[i] = 1812433253u * (prev ^ (prev >> 30)) + i;
    }
    seed_ = ~seed_;
    seed_marker_ = seed_;
  } else {
    // Only here, because set_seed has already counted the outputs of a block it abandons.
    taken_before_block_ += static_cast<uint64_t>(position_);
  }
  kernels_->block_step(state_.data(), outputs_.data());
  position_ = 0;
}

}  // namespace zentrel
