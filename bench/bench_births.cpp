// Batches of the window's initial texts with litters (1:0.6,2:0.3,3:0.1) and polygyny of four,
// with and without survival by age for both sexes (0.5, 0.8, 0.9), against the same batches
// without births: what the birth rule's own pass costs. A litter's young and the pool are more
// animals and more draws, so the figure compared is the time per animal-year (an animal alive at
// the end of a year), beside the time per draw; the target is at most 1.25 times the batch
// without.

#include <benchmark/benchmark.h>

#include <memory>

#include "base/errors.h"
#include "batch/batch.h"
#include "bench/bench_support.h"

namespace zentrel::bench {
namespace {

constexpr uint32_t kSeed = 1;

// Adds up the sizes at the ends of the years: the animal-years of a batch.
class AnimalYears : public QuietObserver {
 public:
  void append_live_point(ChartPoint point) override { total += static_cast<int64_t>(point.y); }
  int64_t total = 0;
};

void run_births_batches(benchmark::State& bench_state, const ScenarioSettings& scenario) {
  ScratchDir dir;
  auto state = std::make_unique<BatchState>();
  AnimalYears observer;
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
  bench_state.counters[kTimePerAnimalYear] =
      benchmark::Counter(static_cast<double>(observer.total),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

ScenarioSettings births() {
  ScenarioSettings scenario;
  scenario.litter = LitterSizes{{1, 2, 3}, {0.6, 0.3, 0.1}};
  scenario.polygyny = 4;
  return scenario;
}

ScenarioSettings with_age_survival(ScenarioSettings scenario) {
  scenario.smax_females = {0.5, 0.8, 0.9};
  scenario.smax_males = {0.5, 0.8, 0.9};
  return scenario;
}

void BM_InitialBatchBirthsOff(benchmark::State& bench_state) {
  run_births_batches(bench_state, ScenarioSettings{});
}
BENCHMARK(BM_InitialBatchBirthsOff)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

void BM_InitialBatchBirthsOn(benchmark::State& bench_state) {
  run_births_batches(bench_state, births());
}
BENCHMARK(BM_InitialBatchBirthsOn)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

void BM_InitialBatchAgeSurvivalOnly(benchmark::State& bench_state) {
  run_births_batches(bench_state, with_age_survival(ScenarioSettings{}));
}
BENCHMARK(BM_InitialBatchAgeSurvivalOnly)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

void BM_InitialBatchBirthsAndAgeSurvival(benchmark::State& bench_state) {
  run_births_batches(bench_state, with_age_survival(births()));
}
BENCHMARK(BM_InitialBatchBirthsAndAgeSurvival)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

}  // namespace
}  // namespace zentrel::bench
