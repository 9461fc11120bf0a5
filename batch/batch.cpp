#include "batch/batch.h"

#include <array>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "base/errors.h"
#include "batch/batch_core.h"
#include "batch/parameters.h"
#include "model/rates.h"
#include "results/results_lines.h"
#include "system/tick_clock.h"
#include "text/number_text.h"

namespace zentrel {

namespace {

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

// `current` and `average` hold the horizon's points; kept by the sink so that no run allocates.
void publish_trajectories(const BatchState& state, BatchObserver& observer,
                          std::span<ChartPoint> current, std::span<ChartPoint> average) {
  for (int y = 1; y <= state.simulation.years; ++y) {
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
  const int years = state.simulation.years;
  for (int y = 1; y <= years; ++y) write_run_line(file, state.CURRENT_SIM, y, state.POP_SIZE[y]);
  if (state.CURRENT_SIM == state.N_SIM) {
    for (int y = 1; y <= years; ++y)
      write_average_line(file, y, state.SUM_POP_SIZE[y], state.CURRENT_SIM,
                         settings.decimal_separator);
  }
  file.close();
}

// The batch's sink of the runs: the run bookkeeping, the charts and the results file.
class WindowSink {
 public:
  WindowSink(BatchState& state, BatchObserver& observer, const BatchSettings& settings,
             BatchForces* forces)
      : state_(state),
        observer_(observer),
        settings_(settings),
        forces_(forces),
        current_(static_cast<std::size_t>(state.simulation.years)),
        average_(static_cast<std::size_t>(state.simulation.years)) {}

  bool start_run(int32_t run) {
    state_.CURRENT_SIM = run;
    state_.MAX_POP_SIZE = 0;
    return true;
  }

  void year_end(int y, int32_t size) {
    if (state_.MAX_POP_SIZE < size) state_.MAX_POP_SIZE = size;
    if (static_cast<double>(state_.MAX_POP_SIZE) > observer_.stored_ymax()) {
      observer_.set_stored_ymax(state_.MAX_POP_SIZE);
      observer_.pump_events();
    }
    state_.POP_SIZE[y] = size;
    state_.SUM_POP_SIZE[y] += size;
    observer_.append_live_point({static_cast<double>(y), static_cast<double>(size)});
  }

  void end_run(int32_t) {
    if (forces_ != nullptr) state_.scenario_tally = forces_->tally();
    if (state_.simulation.POPULATIONSIZE == 0) ++state_.N_EXTINT;
    publish_trajectories(state_, observer_, current_, average_);
    const long double estimate = static_cast<long double>(state_.N_EXTINT) / state_.CURRENT_SIM;
    observer_.set_extinction_text(FORMAT_FIXED(estimate, 3, 2));
    write_run_results(state_, settings_);
    if (forces_ != nullptr) forces_->end_run();
    observer_.run_completed(state_.CURRENT_SIM, state_.POP_SIZE[state_.simulation.years]);
    observer_.pump_events();
  }

 private:
  BatchState& state_;
  BatchObserver& observer_;
  const BatchSettings& settings_;
  BatchForces* forces_;
  std::vector<ChartPoint> current_;
  std::vector<ChartPoint> average_;
};

void run_batch_steps(BatchState& state, const ParameterTexts& texts, BatchObserver& observer,
                     const BatchSettings& settings) {
  const uint32_t seed = SEED_FROM_CLOCK(state, settings);
  state.simulation.years = settings.scenario.years;
  state.scenario_tally = ScenarioTally{};
  read_parameters(state, texts);
  set_start_size(state.simulation, settings.scenario);
  // Checked before anything is handed out or truncated; the commands refuse such settings first.
  const std::unique_ptr<BatchForces> forces =
      batch_forces(settings.scenario, state.simulation, seed, settings.pedigree);
  const StartTable start = start_table(state.simulation, settings.scenario);
  publish_rate_curves(state.simulation, observer);
  state.N_EXTINT = 0;
  state.TO_FILE_OUT.truncate(settings.file_name);
  state.SUM_POP_SIZE.fill(0);
  state.CURRENT_SIM = 1;
  if (state.N_SIM < 1) {
    state.TO_FILE_OUT.close();
    return;
  }
  WindowSink sink(state, observer, settings, forces.get());
  run_batch_runs(state.simulation, state.N_SIM, forces.get(), sink, start);
}

}  // namespace

BatchSettings default_batch_settings() {
  return BatchSettings{tick_count_ms, '.', FILE_NAME, ScenarioSettings{}, nullptr};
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

}  // namespace zentrel
