#include "model/mt19937.h"

namespace zentrel {

namespace {
constexpr int kMiddle = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7FFFFFFFu;

inline uint32_t twist(uint32_t current, uint32_t next, uint32_t far) {
  const uint32_t y = (current & kUpper) | (next & kLower);
  return far ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
}
}  // namespace

void Mt19937::refill() {
  if (position_ == kReseed) {
    state_[0] = seed_;
    for (uint32_t i = 1; i < kWords; ++i) {
      const uint32_t prev = state_[i - 1];
      state_[i] = 1812433253u * (prev ^ (prev >> 30)) + i;
    }
    seed_ = ~seed_;
    seed_marker_ = seed_;
  }
  // The standard in-place twist, split where the far word wraps round so no index needs a modulo.
  int k = 0;
  for (; k < kWords - kMiddle; ++k)
    state_[k] = twist(state_[k], state_[k + 1], state_[k + kMiddle]);
  for (; k < kWords - 1; ++k)
    state_[k] = twist(state_[k], state_[k + 1], state_[k + kMiddle - kWords]);
  state_[kWords - 1] = twist(state_[kWords - 1], state_[0], state_[kMiddle - 1]);
  position_ = 0;
}

}  // namespace zentrel
