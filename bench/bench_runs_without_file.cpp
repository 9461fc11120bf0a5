// Runs of the window's initial texts without the results file and without a window, as a study
// runs them. What is left per draw is the model's own cost on small populations.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_support.h"
#include "study/set_batch.h"

namespace zentrel::bench {
namespace {

constexpr uint32_t kSeed = 1;

// The window's initial texts with 100,000 runs as a study runs them: one set's batch without
// results file, every end-of-year size kept for the measures.
void BM_InitialRunsWithoutFile(benchmark::State& bench_state) {
  SimulationState simulation;
  const ParameterTexts texts = default_texts(100'000);
  uint64_t draws = 0;
  int32_t extinct = 0;
  for (auto _ : bench_state) {
    const SetBatchResult result = run_set_batch(simulation, texts, kSeed);
    if (result.error || result.runs() != 100'000) {
      bench_state.SkipWithError(result.error.value_or("the runs did not complete").c_str());
      return;
    }
    draws += result.draws;
    extinct = 0;
    for (int32_t r = 0; r < result.runs(); ++r)
      extinct += result.sizes[r * MAX_YEARS + MAX_YEARS - 1] == 0;
  }
  report_draws(bench_state, draws);
  bench_state.counters[kRuns] = 100'000;
  bench_state.counters["extinct"] = extinct;
}
BENCHMARK(BM_InitialRunsWithoutFile)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

}  // namespace
}  // namespace zentrel::bench
