/*
 * Wraps one std::mt19937 behind a pointer the class owns, so successive calls continue the same
 * sequence.
 */
#include "bench/yardstick_mt19937.h"

#include <random>

namespace zentrel::bench {

struct StdMt19937Yardstick::Engine {
  std::mt19937 generator;
};

StdMt19937Yardstick::StdMt19937Yardstick(uint32_t seed) : engine_(new Engine{std::mt19937(seed)}) {}

StdMt19937Yardstick::~StdMt19937Yardstick() {
  delete engine_;
}

uint32_t StdMt19937Yardstick::mix_of_draws(int count) {
  std::mt19937& generator = engine_->generator;
  uint32_t mix = 0;
  // Folding in each output keeps the optimiser from dropping draws.
  for (int i = 0; i < count; ++i) mix ^= static_cast<uint32_t>(generator());
  return mix;
}

}  // namespace zentrel::bench
