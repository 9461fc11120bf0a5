// Batches of the window's initial texts with the life history's own passes against the same
// batch without them, per animal-year (an animal alive at the end of a year), beside the time per
// draw: survival by age for both sexes (0.5, 0.8, 0.9 from age 2 on), litters (1:0.6,2:0.3,3:0.1)
// with polygyny of four, and both. The target is at most 1.25 times the batch without. Lists
// like these shrink the populations, so the year's fixed costs weigh more per animal; the lists at
// SMAX everywhere run the same animals as the batch without, and show the cost of the class
// thresholds alone.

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

void run_life_history_batches(benchmark::State& bench_state, const ScenarioSettings& scenario) {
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
  // Every batch starts from the same seed: each has the animal-years of the first.
  bench_state.counters["animal-years"] =
      static_cast<double>(observer.total) / static_cast<double>(bench_state.iterations());
  bench_state.counters[kTimePerAnimalYear] =
      benchmark::Counter(static_cast<double>(observer.total),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

ScenarioSettings with_age_survival(ScenarioSettings scenario, double young, double one,
                                   double older) {
  scenario.smax_females = {young, one, older};
  scenario.smax_males = {young, one, older};
  return scenario;
}

ScenarioSettings births() {
  ScenarioSettings scenario;
  scenario.litter = LitterSizes{{1, 2, 3}, {0.6, 0.3, 0.1}};
  scenario.polygyny = 4;
  return scenario;
}

void BM_InitialBatchLifeHistoryOff(benchmark::State& bench_state) {
  run_life_history_batches(bench_state, ScenarioSettings{});
}
BENCHMARK(BM_InitialBatchLifeHistoryOff)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

void BM_InitialBatchAgeSurvivalOn(benchmark::State& bench_state) {
  run_life_history_batches(bench_state, with_age_survival({}, 0.5, 0.8, 0.9));
}
BENCHMARK(BM_InitialBatchAgeSurvivalOn)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

// The initial texts' SMAX (0.95) for every class: the draws and animals of the batch without.
void BM_InitialBatchAgeSurvivalAtSmax(benchmark::State& bench_state) {
  run_life_history_batches(bench_state, with_age_survival({}, 0.95, 0.95, 0.95));
}
BENCHMARK(BM_InitialBatchAgeSurvivalAtSmax)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

void BM_InitialBatchBirthsOn(benchmark::State& bench_state) {
  run_life_history_batches(bench_state, births());
}
BENCHMARK(BM_InitialBatchBirthsOn)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

void BM_InitialBatchBirthsAndAgeSurvival(benchmark::State& bench_state) {
  run_life_history_batches(bench_state, with_age_survival(births(), 0.5, 0.8, 0.9));
}
BENCHMARK(BM_InitialBatchBirthsAndAgeSurvival)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

}  // namespace
}  // namespace zentrel::bench
