#pragma once

// The runs of every batch there is: the window's and zentrel-batch's, whose sink writes the
// results file and feeds the observer (batch/batch.cpp), and a study's, whose sink keeps every
// end-of-year size in memory (study/set_batch.cpp). Both read their parameters, set up their
// forces here and run the same runs, so their runs are the same draws.

#include <cstdint>
#include <memory>

#include "batch/start_population.h"
#include "model/simulation_state.h"
#include "model/year_engine.h"
#include "model/yearly_cycle.h"
#include "scenario/batch_forces.h"
#include "scenario/scenario_settings.h"

namespace zentrel {

// The forces of a batch whose parameters were just read, their stream seeded with `seed`; none
// when the settings are off. Throws ModelError, naming the option at fault, when the settings
// cannot run with the parameters (the commands refuse such settings before any batch). The
// forces give `pedigree`, when given, the pedigrees it follows.
std::unique_ptr<BatchForces> batch_forces(const ScenarioSettings& settings,
                                          const SimulationState& parameters, uint64_t seed,
                                          PedigreeSink* pedigree = nullptr);

// The rate curves a batch draws before its runs, evaluated for N = 1 to kCurvePoints.
inline constexpr int32_t kCurvePoints = 100;

// Runs 1 to `runs` on `simulation` with its generator as it stands: for each, the sink's
// start_run(run) (false ends the batch there), the start (STARTPOPULATION unless `start` says
// otherwise), simulation.years years with `forces` (may be null) calling year_end(year, size)
// after each, then end_run(run).
template <class Sink>
void run_batch_runs(SimulationState& simulation, int32_t runs, BatchForces* forces, Sink& sink,
                    const StartTable& start = {}) {
  if (runs < 1) return;
  // The model's own sex draw and maturity unless a force's step sets others for its years: a
  // state that ran another batch before keeps nothing of it.
  simulation.female_birth_below = kFemaleThreshold;
  simulation.female_breeding_age = MIN_REP_AGE;
  simulation.male_breeding_age = MIN_REP_AGE;
  simulation.survival_classes = nullptr;
  simulation.birth_rule = nullptr;
  // The rule and the classes belong to the forces' steps: the state forgets them when the runs
  // end, however they do, so that no pointer outlives the forces.
  struct ForgetForcesState {
    SimulationState& simulation;
    ~ForgetForcesState() {
      simulation.birth_rule = nullptr;
      simulation.survival_classes = nullptr;
    }
  } forget_forces_state{simulation};
  YearPlan no_forces;
  YearPlan& plan = forces != nullptr ? forces->plan() : no_forces;
  // The rates depend only on the parameters and the size: the batch's runs share what they learn.
  BatchRates rates(simulation, plan);
  const auto year_end = [&sink](int year, int32_t size) { sink.year_end(year, size); };
  for (int32_t run = 1; run <= runs; ++run) {
    if (!sink.start_run(run)) return;
    start_population(simulation, start, simulation.generator);
    plan.start_run(simulation);
    run_years(simulation, simulation.generator, rates, plan, year_end);
    sink.end_run(run);
  }
}

}  // namespace zentrel
