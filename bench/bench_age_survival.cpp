// Batches of the window's initial texts with survival by age for both sexes (0.5, 0.8, 0.9 from
// age 2 on) against the same batch without, per animal-year (the sizes at the years' ends summed
// over the runs, read back from the results file): the target, with the other life-history parts
// of the year, is at most 1.25 times the batch without. Such lists shrink the populations, so the
// year's fixed costs weigh more per animal; the lists at SMAX everywhere run the same animals as
// the batch without, and show the cost of the class thresholds alone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/errors.h"
#include "batch/batch.h"
#include "bench/bench_support.h"

namespace zentrel::bench {
namespace {

constexpr uint32_t kSeed = 1;

// The animals alive at the years' ends of every run in a results file.
int64_t animal_years(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  int64_t total = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int64_t run = 0;
    int64_t year = 0;
    int64_t size = 0;
    if (fields >> run >> year >> size) total += size;  // "avg" lines do not read
  }
  return total;
}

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
  // Every batch starts from the same seed: each has the animal-years of the last.
  const int64_t per_batch = animal_years(settings.file_name);
  bench_state.counters["animal-years"] = static_cast<double>(per_batch);
  bench_state.counters["time/animal-year"] = benchmark::Counter(
      static_cast<double>(per_batch) * static_cast<double>(bench_state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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

// The initial texts' SMAX (0.95) for every class: the draws and animals of the batch without.
void BM_InitialBatchAgeSurvivalAtSmax(benchmark::State& bench_state) {
  ScenarioSettings scenario;
  scenario.smax_females = {0.95, 0.95, 0.95};
  scenario.smax_males = {0.95, 0.95, 0.95};
  run_age_survival_batches(bench_state, scenario);
}
BENCHMARK(BM_InitialBatchAgeSurvivalAtSmax)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

}  // namespace
}  // namespace zentrel::bench
