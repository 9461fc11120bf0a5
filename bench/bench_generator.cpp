// The bare generator, one 32-bit output after another, against the fixed yardstick: the standard
// library's engine built with -O3 -march=native.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench/bench_support.h"
#include "bench/yardstick_mt19937.h"
#include "generator/mt19937.h"

namespace zentrel::bench {
namespace {

// Shared by the three draw benchmarks, so the timing loop's own cost is spread over the same
// number of outputs in each.
constexpr int kDrawsPerRound = 1024;

// The block step this process runs (ZENTREL_MT19937 chooses another).
void BM_RawDraws(benchmark::State& state) {
  Mt19937 generator;
  generator.set_seed(1);
  const uint64_t draws_before = generator.draws();
  for (auto _ : state) {
    uint32_t mix = 0;
    // Folding each output into `mix`, which DoNotOptimize then uses, keeps the compiler from
    // dropping the draws.
    for (int i = 0; i < kDrawsPerRound; ++i) mix ^= generator.next();
    benchmark::DoNotOptimize(mix);
  }
  report_draws(state, generator.draws() - draws_before);
  state.SetLabel(std::string(variant_name(generator.variant())));
}
// bench_main.cpp looks its figures up by function name, so renaming a benchmark here silently
// removes its lines from the comparisons.
BENCHMARK(BM_RawDraws)->Apply(with_minimum);

// The same outputs as the model's passes read them: straight from the ready block.
void BM_RawDrawsFromBlocks(benchmark::State& state) {
  Mt19937 generator;
  generator.set_seed(1);
  const uint64_t draws_before = generator.draws();
  for (auto _ : state) {
    uint32_t mix = 0;
    Mt19937::Cursor cursor(generator);
    for (int left = kDrawsPerRound; left > 0;) {
      // With nothing ready there is no block to read from, so one output is taken through next()
      // and the loop looks again.
      if (cursor.ready() == 0) {
        mix ^= cursor.next();
        --left;
        continue;
      }
      // Capped by what is still wanted, so a round makes exactly 1024 draws: with 400 ready and
      // 1024 left it takes 400 and leaves 624.
      const int count = std::min(cursor.ready(), left);
      const uint32_t* outputs = cursor.ready_outputs();
      for (int k = 0; k < count; ++k) mix ^= outputs[k];
      // The outputs were read through the pointer, which does not move the cursor; without the
      // skip they would be read again.
      cursor.skip(count);
      left -= count;
    }
    benchmark::DoNotOptimize(mix);
  }
  report_draws(state, generator.draws() - draws_before);
  state.SetLabel(std::string(variant_name(generator.variant())));
}
BENCHMARK(BM_RawDrawsFromBlocks)->Apply(with_minimum);

// The yardstick.
void BM_StdMt19937Draws(benchmark::State& state) {
  StdMt19937Yardstick generator(1);
  for (auto _ : state) benchmark::DoNotOptimize(generator.mix_of_draws(kDrawsPerRound));
  // The count is worked out from the iterations, 1024 draws in each, rather than read from a draw
  // counter as above.
  report_draws(state, static_cast<uint64_t>(state.iterations()) * kDrawsPerRound);
  state.SetLabel("-O3 -march=native");
}
BENCHMARK(BM_StdMt19937Draws)->Apply(with_minimum);

// One block step of each version this processor runs, per output.
void BM_BlockStep(benchmark::State& state) {
  const auto variant = static_cast<GeneratorVariant>(state.range(0));
  state.SetLabel(std::string(variant_name(variant)));
  // Must come before the kernel is fetched and run, as executing instructions the processor lacks
  // would end the process.
  if (!processor_supports(variant)) {
    state.SkipWithError("this processor cannot run it");
    return;
  }
  alignas(64) std::array<uint32_t, Mt19937::kWords> words{};
  alignas(64) std::array<uint32_t, Mt19937::kWords> outputs{};
  // Fills the state with non-zero words, since an all-zero Mersenne Twister state only yields
  // zeros. The unsigned product wraps modulo 2^32: k = 1 gives 1013904226.
  for (int k = 0; k < Mt19937::kWords; ++k) words[k] = 2654435761u * static_cast<uint32_t>(k + 1);
  const BlockStep step = generator_kernels(variant).block_step;
  for (auto _ : state) {
    step(words.data(), outputs.data());
    benchmark::DoNotOptimize(outputs.data());
    // Makes the compiler treat the output array as read, so the writes of each step really happen.
    benchmark::ClobberMemory();
  }
  report_draws(state, static_cast<uint64_t>(state.iterations()) * Mt19937::kWords);
}
BENCHMARK(BM_BlockStep)
    ->Arg(static_cast<int>(GeneratorVariant::Scalar))
    ->Arg(static_cast<int>(GeneratorVariant::Sse2))
    ->Arg(static_cast<int>(GeneratorVariant::Avx2))
    ->Arg(static_cast<int>(GeneratorVariant::Avx512))
    ->Apply(with_minimum);

}  // namespace
}  // namespace zentrel::bench
