// Runs of the window's initial texts without the results file and without a window: the
// yearly cycle and a run's bookkeeping as the batch does them, nothing else. What is left per
// draw is the model's own cost on small populations.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_support.h"
#include "model/errors.h"
#include "model/model_state.h"
#include "model/parameters.h"
#include "model/yearly_cycle.h"

namespace zentrel::bench {
namespace {

constexpr uint32_t kSeed = 1;

// N_SIM runs from the texts, each STARTPOPULATION and MAX_YEARS years, with the sums and the
// extinction count the batch keeps.
void run_years_of_every_run(ModelState& state, YearRates& rates) {
  Mt19937& generator = state.generator;
  state.N_EXTINT = 0;
  state.SUM_POP_SIZE.fill(0);
  for (state.CURRENT_SIM = 1; state.CURRENT_SIM <= state.N_SIM; ++state.CURRENT_SIM) {
    state.MAX_POP_SIZE = 0;
    STARTPOPULATION(state, generator);
    for (int y = 1; y <= MAX_YEARS; ++y) {
      REPRODUCTION(state, generator, rates);
      SURVIVAL(state, generator, rates);
      const int32_t size = state.POPULATIONSIZE;
      if (state.MAX_POP_SIZE < size) state.MAX_POP_SIZE = size;
      state.POP_SIZE[y] = size;
      state.SUM_POP_SIZE[y] += size;
    }
    if (state.POPULATIONSIZE == 0) ++state.N_EXTINT;
  }
}

void BM_InitialRunsWithoutFile(benchmark::State& bench_state) {
  auto state = std::make_unique<ModelState>();
  const uint64_t draws_before = state->generator.draws();
  uint64_t first_draws = 0;
  for (auto _ : bench_state) {
    const uint64_t before = state->generator.draws();
    try {
      state->generator.set_seed(kSeed);
      read_parameters(*state, default_texts(100'000));
      YearRates rates(*state);
      run_years_of_every_run(*state, rates);
    } catch (const ModelError& error) {
      bench_state.SkipWithError(error.what());
      return;
    }
    // Every round starts from the same seed, so each must make exactly the same draws.
    const uint64_t draws = state->generator.draws() - before;
    if (first_draws == 0) first_draws = draws;
    if (draws == 0 || draws != first_draws) {
      bench_state.SkipWithError("the runs did not make their draws");
      return;
    }
  }
  report_draws(bench_state, state->generator.draws() - draws_before);
  bench_state.counters[kRuns] = state->N_SIM;
  bench_state.counters["extinct"] = state->N_EXTINT;
}
BENCHMARK(BM_InitialRunsWithoutFile)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

}  // namespace
}  // namespace zentrel::bench
