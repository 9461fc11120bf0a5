// Batches of the window's initial texts with and without the scenario's year draws
// (environmental variation of both maxima, and catastrophes): what the scenario costs per run.
// The target is at most 10% more per run than the batch without it, for batches of 1000 runs and
// of 10. And the year values alone (two normals and two Beta values) and one table's build.

#include <benchmark/benchmark.h>

#include <memory>

#include "base/errors.h"
#include "batch/batch.h"
#include "bench/bench_support.h"
#include "scenario/beta_score_table.h"
#include "scenario/year_variation.h"

namespace zentrel::bench {
namespace {

constexpr uint32_t kSeed = 1;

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

// `runs` runs a batch: 1000, or 10, where the batch's own setup (the year values' tables) counts.
ScenarioSettings catastrophes_only() {
  ScenarioSettings scenario = varying_scenario();
  scenario.ev_smax = 0.0;
  scenario.ev_rmax = 0.0;
  return scenario;
}

void run_scenario_batches(benchmark::State& bench_state, const ScenarioSettings& scenario,
                          int runs_per_batch) {
  ScratchDir dir;
  auto state = std::make_unique<BatchState>();
  QuietObserver observer;
  BatchSettings settings = default_batch_settings();
  settings.tick_count = [] { return kSeed; };
  settings.file_name = dir.file("output.txt");
  settings.scenario = scenario;
  const ParameterTexts texts = default_texts(runs_per_batch);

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
  bench_state.counters[kRuns] = runs_per_batch;
  bench_state.counters[kTimePerRun] = benchmark::Counter(
      static_cast<double>(runs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_InitialBatchScenarioOff(benchmark::State& bench_state) {
  run_scenario_batches(bench_state, ScenarioSettings{}, 1000);
}
BENCHMARK(BM_InitialBatchScenarioOff)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

void BM_InitialBatchScenarioOn(benchmark::State& bench_state) {
  run_scenario_batches(bench_state, varying_scenario(), 1000);
}
BENCHMARK(BM_InitialBatchScenarioOn)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

// Catastrophes alone: one uniform a year, and the rates of one year in twenty from the kept
// denominators. Without year values this part must stay within the 10%.
void BM_InitialBatchCatastrophesOnly(benchmark::State& bench_state) {
  run_scenario_batches(bench_state, catastrophes_only(), 1000);
}
BENCHMARK(BM_InitialBatchCatastrophesOnly)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

// The same three with 10 runs a batch.
void BM_InitialBatch10ScenarioOff(benchmark::State& bench_state) {
  run_scenario_batches(bench_state, ScenarioSettings{}, 10);
}
BENCHMARK(BM_InitialBatch10ScenarioOff)->Unit(benchmark::kMicrosecond)->Apply(with_minimum);

void BM_InitialBatch10ScenarioOn(benchmark::State& bench_state) {
  run_scenario_batches(bench_state, varying_scenario(), 10);
}
BENCHMARK(BM_InitialBatch10ScenarioOn)->Unit(benchmark::kMicrosecond)->Apply(with_minimum);

void BM_InitialBatch10CatastrophesOnly(benchmark::State& bench_state) {
  run_scenario_batches(bench_state, catastrophes_only(), 10);
}
BENCHMARK(BM_InitialBatch10CatastrophesOnly)->Unit(benchmark::kMicrosecond)->Apply(with_minimum);

// One year's values with both maxima varying: two normals, two Beta values from the tables.
void BM_YearValues(benchmark::State& bench_state) {
  const YearVariation variation(YearVariationParameters{0.95, 0.03, 0.9, 0.1, 0.5});
  ScenarioStream stream(kSeed);
  for (auto _ : bench_state) benchmark::DoNotOptimize(variation.draw(stream));
}
BENCHMARK(BM_YearValues)->Unit(benchmark::kNanosecond)->Apply(with_minimum);

// One table of the year values, for the window's reproduction Beta (mean 0.9, sd 0.1), built
// once per batch and per varying value.
void BM_BetaScoreTableBuild(benchmark::State& bench_state) {
  for (auto _ : bench_state) benchmark::DoNotOptimize(BetaScoreTable(7.2, 0.8));
}
BENCHMARK(BM_BetaScoreTableBuild)->Unit(benchmark::kMicrosecond)->Apply(with_minimum);

}  // namespace
}  // namespace zentrel::bench
