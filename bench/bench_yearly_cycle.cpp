// One year, REPRODUCTION then SURVIVAL, on a population held near a given size, per agent-year.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "model/simulation_state.h"
#include "model/yearly_cycle.h"

namespace zentrel::bench {
namespace {

constexpr double kSurvival = 0.95;
constexpr int32_t kMaxAge = 10;
constexpr double kMaxBirth = 0.9;
constexpr int kWarmUpYears = 60;

// Survival is a constant 0.95 up to age 10. In the stationary age structure that gives, a mature
// female must give birth with rate r* = 2 / sum(s^a, a = 3..11) for the population to replace
// itself; ALPHAR puts r* at the target size, and the density dependence holds it there.
double stationary_birth_rate() {
  double mature = 0.0;
  double survive = 1.0;
  for (int age = 1; age <= kMaxAge + 1; ++age) {
    survive *= kSurvival;
    if (age >= MIN_REP_AGE) mature += survive;
  }
  return 2.0 / mature;
}

std::unique_ptr<SimulationState> steady_population(int32_t size) {
  auto state = std::make_unique<SimulationState>();
  state->N_INI = size;
  state->REP_PROB = kMaxBirth;
  state->SURV_PROB = kSurvival;
  state->MAX_AGE = kMaxAge;
  state->ALPHAS = 0.0;
  state->BETAS = 1.0;
  state->ALPHAR = (kMaxBirth / stationary_birth_rate() - 1.0) / size;
  state->BETAR = 1.0;
  state->generator.set_seed(1);
  STARTPOPULATION(*state, state->generator);
  for (int year = 0; year < kWarmUpYears; ++year) {
    REPRODUCTION(*state, state->generator);
    SURVIVAL(*state, state->generator);
  }
  return state;
}

// The warmed-up population, to start again from when chance has carried the size too far off.
struct Snapshot {
  explicit Snapshot(const SimulationState& state)
      : agents(state.POPULATION.data(), state.POPULATION.data() + state.POPULATION.size()),
        males_available(state.MALES_AVAILABLE) {}

  void restore(SimulationState& state) const {
    state.POPULATION.clear();
    for (const AGENT& agent : agents) state.POPULATION.append(agent);
    state.MALES_AVAILABLE = males_available;
  }

  std::vector<AGENT> agents;
  std::string males_available;
};

void BM_YearlyCycle(benchmark::State& bench_state) {
  const auto target = static_cast<int32_t>(bench_state.range(0));
  std::unique_ptr<SimulationState> state = steady_population(target);
  const Snapshot snapshot(*state);
  YearRates rates(*state);
  Mt19937& generator = state->generator;
  const uint64_t draws_before = generator.draws();
  uint64_t agent_years = 0;
  int64_t restarts = 0;
  for (auto _ : bench_state) {
    REPRODUCTION(*state, generator, rates);
    agent_years += static_cast<uint64_t>(state->POPULATION.size());  // newborns included
    SURVIVAL(*state, generator, rates);
    const int32_t size = state->POPULATIONSIZE;
    if (size < target / 2 || size > target * 2) {
      bench_state.PauseTiming();
      snapshot.restore(*state);
      ++restarts;
      bench_state.ResumeTiming();
    }
  }
  report_draws(bench_state, generator.draws() - draws_before);
  bench_state.counters["time/agent-year"] = benchmark::Counter(
      static_cast<double>(agent_years), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bench_state.counters["agents"] =
      benchmark::Counter(static_cast<double>(agent_years), benchmark::Counter::kAvgIterations);
  bench_state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_YearlyCycle)->Arg(30)->Arg(100)->Arg(10'000)->Arg(1'000'000)->Apply(with_minimum);

}  // namespace
}  // namespace zentrel::bench
