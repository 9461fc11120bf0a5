#pragma once

// One batch: seed, read the parameters, hand out the rate curves, truncate the results file, then
// N_SIM runs of the horizon's years (MAX_YEARS unless the settings' scenario sets another), each
// handing out its trajectory, the extinction estimate and its lines of the results file. Errors end
// the batch as exceptions (ModelError and its kinds).

#include <cstdint>
#include <functional>

#include "batch/batch_observer.h"
#include "batch/batch_state.h"
#include "batch/parameter_texts.h"
#include "scenario/pedigree_column.h"
#include "scenario/scenario_settings.h"

namespace zentrel {

struct BatchSettings {
  // The clock the generator is seeded from at the start of every batch.
  std::function<uint32_t()> tick_count;
  // Read when the average lines are written, so a change during a batch applies from then on.
  char decimal_separator = '.';
  std::string file_name = FILE_NAME;
  // Off by default. With it on, the batch's scenario stream is seeded with the clock reading the
  // generator was seeded with (scenario/batch_forces.h); off, nothing of it runs.
  ScenarioSettings scenario = {};
  // Takes the pedigree of the runs it follows while genetics acts (scenario/pedigree_column.h);
  // none: no pedigree is kept.
  PedigreeSink* pedigree = nullptr;
};

// Default settings: the millisecond clock, '.', "output.txt" in the working directory.
BatchSettings default_batch_settings();

void run_batch(BatchState& state, const ParameterTexts& texts, BatchObserver& observer,
               const BatchSettings& settings);

}  // namespace zentrel
