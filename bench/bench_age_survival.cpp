// Batches of the window's initial texts with survival by age for both sexes (0.5, 0.8, 0.9 from
// age 2 on) against the same batch without: what a threshold for each class costs per draw, each
// animal's year being its survival draw and, for a mature female, its birth draw. The target,
// with the other life-history parts of the year, is at most 1.25 times the batch without.

#include <benchmark/benchmark.h>

#include <memory>

#include "base/errors.h"
#include "batch/batch.h"
#include "bench/bench_support.h"

namespace zentrel::bench {
namespace {

constexpr uint32_t kSeed = 1;

void run_age_survival_batches(benchmark::State& bench_state, const ScenarioSettings& scenario) {
  ScratchDir dir;
  auto state = std::make_unique<BatchState>();
  QuietObserver observer;
  BatchSettings settings = default_batch_settings();
  settings.tick_count = [] { return kSeed; };
  settings.file_name = dir.file("output.txt");
  settings.scenario = scenario;
  const ParameterTexts texts = default_texts(1000);

  const uint64_t draws_before = state->simulation.generator.draws();
  for (auto _ : bench_state) {
    try {
      run_batch(*state, texts, observer, settings);
    } catch (const ModelError& error) {
      bench_state.SkipWithError(error.what());
      return;
    }
  }
  report_draws(bench_state, state->simulation.generator.draws() - draws_before);
  bench_state.counters[kRuns] = 1000;
}

void BM_InitialBatchAgeSurvivalOff(benchmark::State& bench_state) {
  run_age_survival_batches(bench_state, ScenarioSettings{});
}
BENCHMARK(BM_InitialBatchAgeSurvivalOff)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

void BM_InitialBatchAgeSurvivalOn(benchmark::State& bench_state) {
  ScenarioSettings scenario;
  scenario.smax_females = {0.5, 0.8, 0.9};
  scenario.smax_males = {0.5, 0.8, 0.9};
  run_age_survival_batches(bench_state, scenario);
}
BENCHMARK(BM_InitialBatchAgeSurvivalOn)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

}  // namespace
}  // namespace zentrel::bench
