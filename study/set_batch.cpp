/*
 * Runs one parameter set from its texts to its end-of-year sizes. run_set_batch() resets the
 * generator, reads the parameters, works out the projection, checks the scenario and the rate
 * curves, and then hands over to run_runs(). Each step needs the parameters read first. A
 * ModelError or a failed allocation ends the batch as a message in the result, which keeps what
 * was finished before it.
 */
#include "study/set_batch.h"

#include "batch/parameters.h"

#include <algorithm>
#include <new>

#include "base/errors.h"
#include "model/rates.h"
#include "model/yearly_cycle.h"
#include "scenario/scenario_cycle.h"

namespace zentrel {

namespace {

constexpr int32_t kCurvePoints = 100;

// The rate curves a batch draws before its runs: the same evaluations, so the same errors.
void check_rate_curves(const SimulationState& s) {
  // The values are dropped; the calls are made for the errors they may raise, before the first
  // run.
  for (int32_t n = 1; n <= kCurvePoints; ++n) RATE(s.REP_PROB, s.ALPHAR, s.BETAR, n);
  for (int32_t n = 1; n <= kCurvePoints; ++n) RATE(s.SURV_PROB, s.ALPHAS, s.BETAS, n);
}

// Appends whole runs only, so the length of `sizes` stays a multiple of MAX_YEARS even when a run
// throws or a stop is requested.
void run_runs(SimulationState& simulation, SetBatchResult& result, BatchControl control,
              ScenarioYear* scenario) {
  YearRates rates(simulation);
  std::optional<ScenarioRates> scenario_rates;
  if (scenario != nullptr) scenario_rates.emplace(simulation);
  Mt19937& generator = simulation.generator;
  // Room for the sizes up front (up to a million runs' worth; more grows as it comes).
  result.sizes.reserve(static_cast<std::size_t>(std::clamp(result.n_sim, 0, 1 << 20)) * MAX_YEARS);
  for (int32_t run = 1; run <= result.n_sim; ++run) {
    // Looked at between runs only, so a stop waits for the current run to end.
    if (control.stop != nullptr && control.stop->load(std::memory_order_relaxed)) {
      result.interrupted = true;
      return;
    }
    STARTPOPULATION(simulation, generator);
    // Holds the run until it is complete; an error midway leaves none of its years in the result.
    int32_t year_sizes[MAX_YEARS];
    const auto keep = [&year_sizes](int year, int32_t size) { year_sizes[year - 1] = size; };
    if (scenario == nullptr) {
      run_years(simulation, generator, rates, keep);
    } else {
      run_scenario_years(simulation, generator, rates, *scenario_rates, *scenario, keep);
      // Copied after each run, so an error in a later run leaves the tally of the completed ones.
      result.scenario_tally = scenario->tally();
    }
    result.sizes.insert(result.sizes.end(), year_sizes, year_sizes + MAX_YEARS);
    if (control.runs_done != nullptr) control.runs_done->fetch_add(1, std::memory_order_relaxed);
  }
}

}  // namespace

SetBatchResult run_set_batch(SimulationState& simulation, const ParameterTexts& texts,
                             uint32_t seed, BatchControl control, const SetScenario& scenario) {
  SetBatchResult result;
  simulation.generator = Mt19937{};
  simulation.generator.set_seed(seed);
  simulation.MALES_AVAILABLE.clear();  // as in a new process (no run reads it before setting it)
  try {
    read_parameters(simulation, result.n_sim, texts);
    result.n_ini = simulation.N_INI;
    // Done before the scenario and curve checks, so the figures remain in the result when one of
    // those ends the batch.
    if (scenario.projection)
      result.projection = state_projection(simulation, scenario.settings.expected_survival_factor(),
                                           scenario.settings.expected_reproduction_factor());
    std::optional<ScenarioYear> year;
    if (!scenario.settings.is_off()) {
      // Needs the probabilities as read, and comes before the ScenarioYear is built from the same
      // settings.
      if (const auto problem =
              scenario_problem(scenario.settings, simulation.SURV_PROB, simulation.REP_PROB))
        throw ModelError(*problem);
      year.emplace(scenario.settings, simulation.SURV_PROB, simulation.REP_PROB, seed);
    }
    check_rate_curves(simulation);
    run_runs(simulation, result, control, year ? &*year : nullptr);
  } catch (const std::bad_alloc&) {
    result.error = OutOfMemoryError().what();
  } catch (const ModelError& error) {
    result.error = error.what();
  }
  // Read after the handlers, so a batch that failed or was stopped reports its draws too.
  result.draws = simulation.generator.draws();
  return result;
}

}  // namespace zentrel
