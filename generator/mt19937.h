#pragma once

// The one random stream of the model: MT19937 with a pending-seed rule. A new seed takes effect
// at the next draw; after each initialisation the seed and its marker both hold the complement of
// the seed used, so setting the seed to that complement continues the stream instead.
//
// The block of 624 outputs is regenerated and tempered all at once, by the version of the block
// step the processor runs best (see mt19937_blocks.h); every version gives the same outputs.

#include <algorithm>
#include <array>
#include <cstdint>

#include "generator/mt19937_blocks.h"

namespace zentrel {

class Mt19937 {
 public:
  static constexpr int kWords = 624;
  static constexpr int kReseed = 625;  // position value: initialise from the seed first

  // With the block step the process has chosen, or with a given one (tests, benchmarks).
  Mt19937() : Mt19937(active_variant()) {}
  explicit Mt19937(GeneratorVariant variant)
      : kernels_(&generator_kernels(variant)), variant_(variant) {}

  // Makes an initialisation from `seed` pending, unless it equals the marker.
  void set_seed(uint32_t seed) {
    seed_ = seed;
    if (seed_ != seed_marker_ && position_ != kReseed) {
      taken_before_block_ += static_cast<uint64_t>(position_);
      position_ = kReseed;
    }
  }

  // The next tempered 32-bit output.
  uint32_t next() {
    if (position_ >= kWords) refill();
    return outputs_[position_++];
  }

  class Cursor;

  uint32_t seed() const { return seed_; }
  uint32_t seed_marker() const { return seed_marker_; }
  int position() const { return static_cast<int>(position_); }
  GeneratorVariant variant() const { return variant_; }
  const std::array<uint32_t, kWords>& state() const { return state_; }
  // Outputs handed out since the generator was created (for reports and benchmarks).
  uint64_t draws() const {
    return taken_before_block_ + static_cast<uint64_t>(position_ <= kWords ? position_ : 0);
  }

 private:
  void refill();  // initialises when pending, then regenerates and tempers the block

  // Aligned to a cache line, so that no vector load of the block step straddles two more than
  // it must.
  alignas(64) std::array<uint32_t, kWords> state_{};
  // The block's outputs, tempered all at once when it is regenerated. The spare words let a
  // cursor look at position kWords or kReseed without taking anything.
  alignas(64) std::array<uint32_t, kWords + 2> outputs_{};
  const GeneratorKernels* kernels_;
  GeneratorVariant variant_;
  // 64 bits wide: as an index it needs no widening, which would lengthen the chain from one
  // draw to the next.
  int64_t position_ = kReseed;
  uint32_t seed_ = 0;
  uint32_t seed_marker_ = 0;
  uint64_t taken_before_block_ = 0;  // outputs handed out from earlier blocks
};

// The generator's outputs for a loop that also writes agents: the position lives in the cursor,
// where the compiler can keep it in a register, and goes back to the generator when the cursor
// ends. While a cursor lives, nothing else may draw from its generator.
class Mt19937::Cursor {
 public:
  explicit Cursor(Mt19937& generator)
      : generator_(generator), position_(static_cast<int>(generator.position_)) {}
  ~Cursor() { generator_.position_ = position_; }
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  uint32_t next() {
    if (position_ >= kWords) refill();
    return generator_.outputs_[position_++];
  }

  // The next output when `wanted` is true, taken like next(). Otherwise nothing is taken and the
  // value means nothing. Lets a loop skip a draw without a branch that depends on the data.
  uint32_t next_if(bool wanted) {
    if (position_ >= kWords && wanted) refill();
    const uint32_t output = generator_.outputs_[position_];
    position_ += wanted ? 1 : 0;
    return output;
  }

  // The outputs left in the current block, for a loop that reads them itself and then reports
  // how many it took with skip().
  int ready() const { return position_ < kWords ? kWords - position_ : 0; }
  const uint32_t* ready_outputs() const { return generator_.outputs_.data() + position_; }
  void skip(int taken) { position_ += taken; }
  GeneratorVariant variant() const { return generator_.variant_; }
  // Bit k set when ready_outputs()[k] < threshold, for k below count (at most 64 and ready()).
  uint64_t below_mask(int count, uint64_t threshold) const {
    if (threshold > 0xFFFFFFFFu) return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    return generator_.kernels_->below_mask(ready_outputs(), count,
                                           static_cast<uint32_t>(threshold));
  }

 private:
  void refill() {
    generator_.position_ = position_;
    generator_.refill();
    position_ = 0;
  }

  Mt19937& generator_;
  int position_;
};

// How a loop takes its draws: one by one from any source, or through the generator's cursor,
// which can also skip a draw without a branch.
template <class Source>
class DrawCursor {
 public:
  explicit DrawCursor(Source& source) : source_(source) {}
  uint32_t next() { return source_.next(); }
  uint32_t next_if(bool wanted) { return wanted ? source_.next() : 0u; }

 private:
  Source& source_;
};

template <>
class DrawCursor<Mt19937> : public Mt19937::Cursor {
 public:
  using Mt19937::Cursor::Cursor;
};

// Calls visit(j, take) for j = 0 to n - 1 in order, where take(wanted) is the cursor's next_if
// and no step takes more than kDrawsPerStep draws.
template <int kDrawsPerStep, class Cursor, class Visit>
inline void for_each_step(int32_t n, Cursor& draws, Visit&& visit) {
  for (int32_t j = 0; j < n; ++j) visit(j, [&draws](bool wanted) { return draws.next_if(wanted); });
}

// The same from the generator. Where the current block has enough outputs left for a stretch of
// steps, the stretch reads them straight from the block, counting in a local variable: no check
// for the end of the block, and no position kept in memory, so that the loop's only chains are
// its own variables.
template <int kDrawsPerStep, class Visit>
inline void for_each_step(int32_t n, DrawCursor<Mt19937>& draws, Visit&& visit) {
  int32_t j = 0;
  while (j < n) {
    const int32_t stretch = std::min(draws.ready() / kDrawsPerStep, n - j);
    if (stretch == 0) {
      visit(j++, [&draws](bool wanted) { return draws.next_if(wanted); });
      continue;
    }
    const uint32_t* const first = draws.ready_outputs();
    const uint32_t* output = first;
#pragma GCC unroll 2
    for (const int32_t end = j + stretch; j < end; ++j) {
      visit(j, [&output](bool wanted) {
        const uint32_t value = *output;
        output += wanted ? 1 : 0;
        return value;
      });
    }
    draws.skip(static_cast<int>(output - first));
  }
}

// The two kinds of draw, from any source of 32-bit outputs (the generator, or scripted outputs in
// tests). Each consumes exactly one output.
template <class Source>
long double DRAW_REAL(Source& source) {
  return static_cast<long double>(source.next()) * 0x1p-32L;
}

// floor(n * k / 2^32) for the output k; a negative bound is first raised by one.
inline int32_t integer_from_output(uint32_t output, int32_t bound) {
  if (bound < 0) bound += 1;
  const int64_t product = static_cast<int64_t>(bound) * static_cast<int64_t>(output);
  return static_cast<int32_t>(product >> 32);
}

// The same for the next output.
template <class Source>
int32_t DRAW_INTEGER(Source& source, int32_t bound) {
  return integer_from_output(source.next(), bound);
}

}  // namespace zentrel
