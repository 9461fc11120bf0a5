/*
 * Builds the forces of a batch from its scenario settings, or none, once the settings have passed
 * a check against the parameters just read.
 */
#include "batch/batch_core.h"

#include "base/errors.h"

namespace zentrel {

std::unique_ptr<BatchForces> batch_forces(const ScenarioSettings& settings,
                                          const SimulationState& parameters, uint64_t seed,
                                          PedigreeSink* pedigree) {
  // Settings that are off return before the check, so callers must expect a null pointer, which
  // run_batch_runs accepts.
  if (settings.is_off()) return nullptr;
  if (const auto problem = scenario_problem(settings, parameters.SURV_PROB, parameters.REP_PROB,
                                            parameters.MAX_AGE, parameters.N_INI))
    throw ModelError(*problem);
  return std::make_unique<BatchForces>(settings, parameters, seed, pedigree);
}

}  // namespace zentrel
