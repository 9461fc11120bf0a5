/*
 * Turns the outputs of one 64-bit engine into uniforms, normals and bounded whole numbers. Each
 * conversion draws through next_u64, so draws() also counts the outputs that were rejected.
 */
#include "scenario/scenario_stream.h"

#include "scenario/normal_quantile.h"

namespace zentrel {

uint64_t splitmix64(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15u);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

namespace {
uint64_t engine_seed(uint64_t seed) {
  return splitmix64(seed);
}
}  // namespace

ScenarioStream::ScenarioStream(uint64_t seed) : engine_(engine_seed(seed)) {}

double ScenarioStream::uniform() {
  constexpr double kTwoToMinus53 = 1.0 / 9007199254740992.0;
  uint64_t k = 0;
  while (k == 0) k = next_u64() >> 11;
  return static_cast<double>(k) * kTwoToMinus53;
}

double ScenarioStream::normal() {
  return standard_normal_quantile(uniform());
}

uint64_t ScenarioStream::below(uint64_t bound) {
  // The high half is the result. With bound 10, output 2^63 gives 5 * 2^64: result 5, low half 0,
  // redrawn because 0 is below 2^64 mod 10 = 6.
  unsigned __int128 product = static_cast<unsigned __int128>(next_u64()) * bound;
  auto low = static_cast<uint64_t>(product);
  if (low < bound) {
    // Unsigned wraparound makes 0 - bound equal 2^64 - bound, which has the same remainder.
    const uint64_t threshold = (0 - bound) % bound;  // 2^64 mod bound
    while (low < threshold) {
      product = static_cast<unsigned __int128>(next_u64()) * bound;
      low = static_cast<uint64_t>(product);
    }
  }
  return static_cast<uint64_t>(product >> 64);
}

}  // namespace zentrel
