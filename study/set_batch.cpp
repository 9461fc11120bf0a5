#include "study/set_batch.h"

#include <algorithm>
#include <memory>
#include <new>

#include "base/errors.h"
#include "batch/batch_core.h"
#include "batch/parameters.h"
#include "model/rates.h"
#include "model/sex_counts.h"
#include "study/batch_projection.h"
#include "study/sizes_growth.h"

namespace zentrel {

namespace {

// The rate curves a batch draws before its runs: the same evaluations, so the same errors.
void check_rate_curves(const SimulationState& s) {
  // The values are dropped; the calls are made for the errors they may raise, before the first
  // run.
  for (int32_t n = 1; n <= kCurvePoints; ++n) RATE(s.REP_PROB, s.ALPHAR, s.BETAR, n);
  for (int32_t n = 1; n <= kCurvePoints; ++n) RATE(s.SURV_PROB, s.ALPHAS, s.BETAS, n);
}

// A study's sink of the runs: every end-of-year size, kept in order, counted against the memory
// room as it grows.
class SizesSink {
 public:
  SizesSink(SetBatchResult& result, BatchControl control, const BatchForces* forces,
            const SimulationState& simulation)
      : result_(result),
        control_(control),
        forces_(forces),
        simulation_(simulation),
        growth_(control.memory != nullptr ? *control.memory : system_memory_room(),
                static_cast<std::size_t>(std::max(result.n_sim, 0)) *
                    static_cast<std::size_t>(result.years)),
        year_sizes_(static_cast<std::size_t>(result.years)) {}

  bool start_run(int32_t) {
    if (control_.stop != nullptr && control_.stop->load(std::memory_order_relaxed)) {
      result_.interrupted = true;
      return false;
    }
    return true;
  }
  void year_end(int year, int32_t size) { year_sizes_[year - 1] = size; }
  void end_run(int32_t) {
    growth_.append(result_.sizes, year_sizes_);  // first: a run without room is not counted
    const SexCounts sexes = count_sexes(simulation_.POPULATION);
    result_.final_females += sexes.females;
    result_.final_males += sexes.males;
    if (forces_ != nullptr) result_.scenario_tally = forces_->tally();
    if (control_.runs_done != nullptr) control_.runs_done->fetch_add(1, std::memory_order_relaxed);
  }

 private:
  SetBatchResult& result_;
  BatchControl control_;
  const BatchForces* forces_;
  const SimulationState& simulation_;
  SizesGrowth growth_;
  std::vector<int32_t> year_sizes_;
};

}  // namespace

SetBatchResult run_set_batch(SimulationState& simulation, const ParameterTexts& texts,
                             uint32_t seed, BatchControl control, const SetScenario& scenario) {
  SetBatchResult result;
  result.years = scenario.settings.years;
  simulation.years = result.years;
  simulation.generator = Mt19937{};
  simulation.generator.set_seed(seed);
  simulation.MALES_AVAILABLE.clear();  // as in a new process (no run reads it before setting it)
  try {
    read_parameters(simulation, result.n_sim, texts);
    set_start_size(simulation, scenario.settings);
    result.n_ini = simulation.N_INI;
    // Every text was read (read_parameters throws otherwise): the figures are the batch's own.
    if (scenario.projection) result.projection = batch_projection(simulation, scenario.settings);
    const std::unique_ptr<BatchForces> forces = batch_forces(scenario.settings, simulation, seed);
    check_rate_curves(simulation);
    const StartTable start = start_table(simulation, scenario.settings);
    SizesSink sink(result, control, forces.get(), simulation);
    run_batch_runs(simulation, result.n_sim, forces.get(), sink, start);
  } catch (const std::bad_alloc&) {
    result.error = kOutOfMemory;  // short enough for the string's own buffer: no allocation
  } catch (const ModelError& error) {
    result.error = error.what();
  }
  result.draws = simulation.generator.draws();
  return result;
}

}  // namespace zentrel
