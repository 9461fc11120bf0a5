// The yardstick: the bare generator, one 32-bit output after another.

#include <benchmark/benchmark.h>

#include <random>

#include "bench/bench_support.h"
#include "model/mt19937.h"

namespace zentrel::bench {
namespace {

constexpr int kDrawsPerRound = 1024;

void BM_RawDraws(benchmark::State& state) {
  Mt19937 generator;
  generator.set_seed(1);
  const uint64_t draws_before = generator.draws();
  for (auto _ : state) {
    uint32_t mix = 0;
    for (int i = 0; i < kDrawsPerRound; ++i) mix ^= generator.next();
    benchmark::DoNotOptimize(mix);
  }
  report_draws(state, generator.draws() - draws_before);
}
BENCHMARK(BM_RawDraws)->Apply(with_minimum);

// The standard library's engine with the same constants, for comparison.
void BM_StdMt19937Draws(benchmark::State& state) {
  std::mt19937 generator(1);
  for (auto _ : state) {
    uint32_t mix = 0;
    for (int i = 0; i < kDrawsPerRound; ++i) mix ^= static_cast<uint32_t>(generator());
    benchmark::DoNotOptimize(mix);
  }
  report_draws(state, static_cast<uint64_t>(state.iterations()) * kDrawsPerRound);
}
BENCHMARK(BM_StdMt19937Draws)->Apply(with_minimum);

}  // namespace
}  // namespace zentrel::bench
