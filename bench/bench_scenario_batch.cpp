// Batches of the window's initial texts with and without the scenario's year draws
// (environmental variation of both maxima, and catastrophes): what the scenario costs per run.
// The target is at most 10% more per run than the batch without it. And the year values alone:
// two normals and two Beta quantiles, the scenario's main cost.

#include <benchmark/benchmark.h>

#include <memory>

#include "base/errors.h"
#include "batch/batch.h"
#include "bench/bench_support.h"
#include "scenario/year_variation.h"

namespace zentrel::bench {
namespace {

constexpr uint32_t kSeed = 1;
constexpr int kRunsPerBatch = 1000;

// Variation of both maxima, correlated, and a catastrophe in one year of twenty.
ScenarioSettings varying_scenario() {
  ScenarioSettings scenario;
  scenario.ev_smax = 0.03;
  scenario.ev_rmax = 0.1;
  scenario.ev_correlation = 0.5;
  scenario.catastrophe_p = 0.05;
  scenario.catastrophe_s = 0.7;
  scenario.catastrophe_r = 0.5;
  return scenario;
}

void run_scenario_batches(benchmark::State& bench_state, const ScenarioSettings& scenario) {
  ScratchDir dir;
  auto state = std::make_unique<BatchState>();
  QuietObserver observer;
  BatchSettings settings = default_batch_settings();
  settings.tick_count = [] { return kSeed; };
  settings.file_name = dir.file("output.txt");
  settings.scenario = scenario;
  const ParameterTexts texts = default_texts(kRunsPerBatch);

  const uint64_t draws_before = state->simulation.generator.draws();
  int64_t runs = 0;
  for (auto _ : bench_state) {
    try {
      run_batch(*state, texts, observer, settings);
    } catch (const ModelError& error) {
      bench_state.SkipWithError(error.what());
      return;
    }
    runs += state->N_SIM;
  }
  report_draws(bench_state, state->simulation.generator.draws() - draws_before);
  bench_state.counters[kRuns] = kRunsPerBatch;
  bench_state.counters[kTimePerRun] = benchmark::Counter(
      static_cast<double>(runs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_InitialBatchScenarioOff(benchmark::State& bench_state) {
  run_scenario_batches(bench_state, ScenarioSettings{});
}
BENCHMARK(BM_InitialBatchScenarioOff)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

void BM_InitialBatchScenarioOn(benchmark::State& bench_state) {
  run_scenario_batches(bench_state, varying_scenario());
}
BENCHMARK(BM_InitialBatchScenarioOn)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

// Catastrophes alone: one uniform a year, and the rates of one year in twenty from the kept
// denominators. Without year values this part must stay within the 10%.
void BM_InitialBatchCatastrophesOnly(benchmark::State& bench_state) {
  ScenarioSettings scenario = varying_scenario();
  scenario.ev_smax = 0.0;
  scenario.ev_rmax = 0.0;
  run_scenario_batches(bench_state, scenario);
}
BENCHMARK(BM_InitialBatchCatastrophesOnly)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

// One year's values with both maxima varying: two normals, two Beta quantiles.
void BM_YearValues(benchmark::State& bench_state) {
  const YearVariation variation(YearVariationParameters{0.95, 0.03, 0.9, 0.1, 0.5});
  ScenarioStream stream(kSeed);
  for (auto _ : bench_state) benchmark::DoNotOptimize(variation.draw(stream));
}
BENCHMARK(BM_YearValues)->Unit(benchmark::kMicrosecond)->Apply(with_minimum);

}  // namespace
}  // namespace zentrel::bench
