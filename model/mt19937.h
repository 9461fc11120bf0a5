#pragma once

// The one random stream of the model: MT19937 with a pending-seed rule. A new seed takes effect
// at the next draw; after each initialisation the seed and its marker both hold the complement of
// the seed used, so setting the seed to that complement continues the stream instead.

#include <array>
#include <cstdint>

namespace zentrel {

class Mt19937 {
 public:
  static constexpr int kWords = 624;
  static constexpr int kReseed = 625;  // position value: initialise from the seed first

  // Makes an initialisation from `seed` pending, unless it equals the marker.
  void set_seed(uint32_t seed) {
    seed_ = seed;
    if (seed_ != seed_marker_) position_ = kReseed;
  }

  // The next tempered 32-bit output.
  uint32_t next() {
    if (position_ >= kWords) refill();
    ++draws_;
    uint32_t y = state_[position_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
  }

  uint32_t seed() const { return seed_; }
  uint32_t seed_marker() const { return seed_marker_; }
  int position() const { return position_; }
  const std::array<uint32_t, kWords>& state() const { return state_; }
  // Outputs handed out since the process started (for reports and benchmarks).
  uint64_t draws() const { return draws_; }

 private:
  void refill();  // initialises when pending, then regenerates the block

  std::array<uint32_t, kWords> state_{};
  int position_ = kReseed;
  uint32_t seed_ = 0;
  uint32_t seed_marker_ = 0;
  uint64_t draws_ = 0;
};

// The two kinds of draw, from any source of 32-bit outputs (the generator, or scripted outputs in
// tests). Each consumes exactly one output.
template <class Source>
long double DRAW_REAL(Source& source) {
  return static_cast<long double>(source.next()) * 0x1p-32L;
}

// floor(n * k / 2^32) for the next output k; a negative bound is first raised by one.
template <class Source>
int32_t DRAW_INTEGER(Source& source, int32_t bound) {
  if (bound < 0) bound += 1;
  const int64_t product = static_cast<int64_t>(bound) * static_cast<int64_t>(source.next());
  return static_cast<int32_t>(product >> 32);
}

}  // namespace zentrel
