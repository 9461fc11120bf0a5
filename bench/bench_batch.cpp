// Whole batches as the window runs them, results file included, with a watcher that costs
// nothing: the time per draw here against the bare generator's is the measure of the model's own
// overhead.

#include <benchmark/benchmark.h>

#include <memory>

#include "base/errors.h"
#include "batch/batch.h"
#include "bench/bench_support.h"
#include "results/results_file.h"
#include "results/results_lines.h"

namespace zentrel::bench {
namespace {

constexpr uint32_t kSeed = 1;

void run_batches(benchmark::State& bench_state, const ParameterTexts& texts) {
  ScratchDir dir;
  auto state = std::make_unique<BatchState>();
  QuietObserver observer;
  BatchSettings settings = default_batch_settings();
  settings.tick_count = [] { return kSeed; };
  settings.file_name = dir.file("output.txt");

  const uint64_t draws_before = state->simulation.generator.draws();
  uint64_t first_batch_draws = 0;
  int32_t largest = 0;
  for (auto _ : bench_state) {
    const uint64_t before = state->simulation.generator.draws();
    try {
      run_batch(*state, texts, observer, settings);
    } catch (const ModelError& error) {
      bench_state.SkipWithError(error.what());
      return;
    }
    // Every batch starts from the same seed, so each must make exactly the same draws.
    const uint64_t draws = state->simulation.generator.draws() - before;
    if (first_batch_draws == 0) first_batch_draws = draws;
    if (draws == 0 || draws != first_batch_draws) {
      bench_state.SkipWithError("the batch did not make its draws");
      return;
    }
    largest = std::max(largest, static_cast<int32_t>(observer.stored_ymax()));
  }
  report_draws(bench_state, state->simulation.generator.draws() - draws_before);
  bench_state.counters[kRuns] = state->N_SIM;
  bench_state.counters["largest"] = largest;
}

// The window's initial texts: ten runs of a population of about thirty.
void BM_InitialBatch(benchmark::State& bench_state) {
  run_batches(bench_state, default_texts(10));
}
BENCHMARK(BM_InitialBatch)->Unit(benchmark::kMicrosecond)->Apply(with_minimum);

// The initial texts with 10,000 runs: small populations, so the fixed costs of a year and of a
// run (rates, hand-outs, results lines) weigh against few draws.
void BM_DefaultBatch10000(benchmark::State& bench_state) {
  run_batches(bench_state, default_texts(10'000));
}
BENCHMARK(BM_DefaultBatch10000)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

// One run that grows to about 1.5 million agents: the draws and the agent array dominate.
void BM_GrowingBatch(benchmark::State& bench_state) {
  run_batches(bench_state, growing_texts());
}
BENCHMARK(BM_GrowingBatch)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

// What a run's results file costs on its own: opened for appending, 100 run lines, closed. Each
// run of a batch does this, whatever its population.
void BM_RunResultsFile(benchmark::State& bench_state) {
  ScratchDir dir;
  ResultsFile file;
  file.truncate(dir.file("output.txt"));
  int32_t run = 0;
  for (auto _ : bench_state) {
    ++run;
    file.open_for_appending();
    for (int year = 1; year <= MAX_YEARS; ++year) write_run_line(file, run, year, 30 + year % 7);
    file.close();
  }
  bench_state.counters[kTimePerRun] = benchmark::Counter(
      static_cast<double>(run), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunResultsFile)->Unit(benchmark::kMicrosecond)->Apply(with_minimum);

}  // namespace
}  // namespace zentrel::bench
