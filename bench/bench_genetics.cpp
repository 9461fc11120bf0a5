// Batches held at a ceiling K of 50, 200 and 500 animals, with genetics off (the ceiling alone,
// the vector path), on (fathers and the kinship table), and on with lethal equivalents 3 of which
// half lethal, timed per animal-year: every year's size at its end, summed. The target is at most
// twice the time per animal-year with genetics on; compare BM_StdMt19937Draws for the machine.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/bench_support.h"
#include "study/set_batch.h"

namespace zentrel::bench {
namespace {

constexpr uint32_t kSeed = 1;

// Weak density dependence, so that the population grows to K and stays there.
ParameterTexts held_texts(int32_t ceiling, int runs) {
  ParameterTexts texts = default_texts(runs);
  texts[Parameter::N_INI] = std::to_string(ceiling);
  texts[Parameter::ALPHAS] = "1e-10";
  texts[Parameter::ALPHAR] = "1e-10";
  return texts;
}

enum class Genetics { kOff, kOn, kWithLethals };

void run_held(benchmark::State& bench_state, Genetics genetics) {
  const auto ceiling = static_cast<int32_t>(bench_state.range(0));
  SetScenario scenario;
  scenario.settings.capacity = ceiling;
  if (genetics != Genetics::kOff) scenario.settings.genetics = 1;
  if (genetics == Genetics::kWithLethals) {
    scenario.settings.lethal_equivalents = 3.0;
    scenario.settings.lethal_share = 0.5;
  }
  const int runs = 20000 / ceiling + 1;
  const ParameterTexts texts = held_texts(ceiling, runs);
  SimulationState simulation;
  int64_t animal_years = 0;
  for (auto _ : bench_state) {
    const SetBatchResult result = run_set_batch(simulation, texts, kSeed, {}, scenario);
    if (result.error) {
      bench_state.SkipWithError(result.error->c_str());
      return;
    }
    for (const int32_t size : result.sizes) animal_years += size;
  }
  bench_state.counters["animal-years"] =
      static_cast<double>(animal_years) / static_cast<double>(bench_state.iterations());
  bench_state.counters["time/animal-year"] = benchmark::Counter(
      static_cast<double>(animal_years), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The three ceilings, timed in milliseconds.
void held_ceilings(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)->Apply(with_minimum);
}

void BM_HeldBatchGeneticsOff(benchmark::State& bench_state) {
  run_held(bench_state, Genetics::kOff);
}
BENCHMARK(BM_HeldBatchGeneticsOff)->Apply(held_ceilings);

void BM_HeldBatchGeneticsOn(benchmark::State& bench_state) {
  run_held(bench_state, Genetics::kOn);
}
BENCHMARK(BM_HeldBatchGeneticsOn)->Apply(held_ceilings);

void BM_HeldBatchGeneticsWithLethals(benchmark::State& bench_state) {
  run_held(bench_state, Genetics::kWithLethals);
}
BENCHMARK(BM_HeldBatchGeneticsWithLethals)->Apply(held_ceilings);

}  // namespace
}  // namespace zentrel::bench
