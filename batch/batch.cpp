#include "batch/batch.h"
#include "batch/parameters.h"

#include <array>
#include <new>
#include <optional>

#include "base/errors.h"
#include "model/rates.h"
#include "model/yearly_cycle.h"
#include "results/results_lines.h"
#include "scenario/scenario_cycle.h"
#include "system/tick_clock.h"
#include "text/number_text.h"

namespace zentrel {

namespace {

constexpr int32_t kCurvePoints = 100;

// Returns the clock reading, which also seeds the scenario's stream.
uint32_t SEED_FROM_CLOCK(BatchState& state, const BatchSettings& settings) {
  const uint32_t reading = settings.tick_count ? settings.tick_count() : tick_count_ms();
  state.simulation.generator.set_seed(reading);
  return reading;
}

// Computes one rate curve for N = 1 to 100. If a step fails, the series still receives the
// points computed before the failure, as a chart fed point by point would hold them.
void publish_curve(BatchObserver& observer, Series series, double maximum, double alpha,
                   double beta) {
  std::array<ChartPoint, kCurvePoints> points{};
  int32_t count = 0;
  try {
    for (int32_t n = 1; n <= kCurvePoints; ++n, ++count)
      points[count] = {static_cast<double>(n), RATE(maximum, alpha, beta, n)};
  } catch (...) {
    observer.replace_series(series, std::span(points.data(), count));
    throw;
  }
  observer.replace_series(series, points);
}

void publish_rate_curves(const SimulationState& state, BatchObserver& observer) {
  try {
    publish_curve(observer, Series::Reproduction, state.REP_PROB, state.ALPHAR, state.BETAR);
  } catch (...) {
    observer.replace_series(Series::Survival, {});  // cleared before the first curve was drawn
    throw;
  }
  publish_curve(observer, Series::Survival, state.SURV_PROB, state.ALPHAS, state.BETAS);
}

void publish_trajectories(const BatchState& state, BatchObserver& observer) {
  std::array<ChartPoint, MAX_YEARS> current{};
  std::array<ChartPoint, MAX_YEARS> average{};
  for (int y = 1; y <= MAX_YEARS; ++y) {
    current[y - 1] = {static_cast<double>(y), static_cast<double>(state.POP_SIZE[y])};
    const long double mean = static_cast<long double>(state.SUM_POP_SIZE[y]) / state.CURRENT_SIM;
    average[y - 1] = {static_cast<double>(y), static_cast<double>(mean)};
  }
  observer.replace_series(Series::CurrentRun, current);
  observer.replace_series(Series::Average, average);
}

void write_run_results(BatchState& state, const BatchSettings& settings) {
  ResultsFile& file = state.TO_FILE_OUT;
  file.open_for_appending();
  for (int y = 1; y <= MAX_YEARS; ++y)
    write_run_line(file, state.CURRENT_SIM, y, state.POP_SIZE[y]);
  if (state.CURRENT_SIM == state.N_SIM) {
    for (int y = 1; y <= MAX_YEARS; ++y)
      write_average_line(file, y, state.SUM_POP_SIZE[y], state.CURRENT_SIM,
                         settings.decimal_separator);
  }
  file.close();
}

// The scenario of a batch: its year step and the rates of the years with maxima of their own.
struct BatchScenario {
  BatchScenario(const ScenarioSettings& settings, const SimulationState& parameters, uint32_t seed)
      : year(settings, parameters.SURV_PROB, parameters.REP_PROB, seed), rates(parameters) {}

  ScenarioYear year;
  ScenarioRates rates;
};

// POP_DYNAMICS with the batch's rate thresholds, and its scenario when there is one.
void batch_years(BatchState& state, BatchObserver& observer, YearRates& rates,
                 BatchScenario* scenario) {
  SimulationState& simulation = state.simulation;
  const auto year_end = [&state, &observer](int y, int32_t size) {
    if (state.MAX_POP_SIZE < size) state.MAX_POP_SIZE = size;
    if (static_cast<double>(state.MAX_POP_SIZE) > observer.stored_ymax()) {
      observer.set_stored_ymax(state.MAX_POP_SIZE);
      observer.pump_events();
    }
    state.POP_SIZE[y] = size;
    state.SUM_POP_SIZE[y] += size;
    observer.append_live_point({static_cast<double>(y), static_cast<double>(size)});
  };
  if (scenario == nullptr) {
    run_years(simulation, simulation.generator, rates, year_end);
  } else {
    run_scenario_years(simulation, simulation.generator, rates, scenario->rates, scenario->year,
                       year_end);
    state.scenario_tally = scenario->year.tally();
  }
  if (simulation.POPULATIONSIZE == 0) ++state.N_EXTINT;
}

void perform_run(BatchState& state, BatchObserver& observer, const BatchSettings& settings,
                 YearRates& rates, BatchScenario* scenario) {
  state.MAX_POP_SIZE = 0;
  STARTPOPULATION(state.simulation, state.simulation.generator);
  batch_years(state, observer, rates, scenario);
  publish_trajectories(state, observer);
  const long double estimate = static_cast<long double>(state.N_EXTINT) / state.CURRENT_SIM;
  observer.set_extinction_text(FORMAT_FIXED(estimate, 3, 2));
  write_run_results(state, settings);
  observer.run_completed(state.CURRENT_SIM, state.POP_SIZE[MAX_YEARS]);
  observer.pump_events();
}

void run_batch_steps(BatchState& state, const ParameterTexts& texts, BatchObserver& observer,
                     const BatchSettings& settings) {
  const uint32_t seed = SEED_FROM_CLOCK(state, settings);
  state.scenario_tally = ScenarioTally{};
  read_parameters(state, texts);
  // Checked before anything is handed out or truncated; the commands refuse such settings first.
  std::optional<BatchScenario> scenario;
  if (!settings.scenario.is_off()) {
    const SimulationState& s = state.simulation;
    if (const auto problem = scenario_problem(settings.scenario, s.SURV_PROB, s.REP_PROB))
      throw ModelError(*problem);
    scenario.emplace(settings.scenario, s, seed);
  }
  publish_rate_curves(state.simulation, observer);
  state.N_EXTINT = 0;
  state.TO_FILE_OUT.truncate(settings.file_name);
  state.SUM_POP_SIZE.fill(0);
  const int32_t runs = state.N_SIM;
  state.CURRENT_SIM = 1;
  if (runs < 1) {
    state.TO_FILE_OUT.close();
    return;
  }
  // The rates depend only on the parameters and the size: the batch's runs share what they learn.
  YearRates rates(state.simulation);
  for (;; ++state.CURRENT_SIM) {
    perform_run(state, observer, settings, rates, scenario ? &*scenario : nullptr);
    if (state.CURRENT_SIM == runs) break;
  }
}

}  // namespace

BatchSettings default_batch_settings() {
  return BatchSettings{tick_count_ms, '.', FILE_NAME, ScenarioSettings{}};
}

void run_batch(BatchState& state, const ParameterTexts& texts, BatchObserver& observer,
               const BatchSettings& settings) {
  // An error ends the batch where it arises; the results file keeps what reached it, and its
  // handle is released so that nothing leaks into the next batch.
  try {
    run_batch_steps(state, texts, observer, settings);
  } catch (const std::bad_alloc&) {
    state.TO_FILE_OUT.release();
    throw OutOfMemoryError();
  } catch (...) {
    state.TO_FILE_OUT.release();
    throw;
  }
}

void POP_DYNAMICS(BatchState& state, BatchObserver& observer) {
  YearRates rates(state.simulation);
  batch_years(state, observer, rates, nullptr);
}

}  // namespace zentrel
