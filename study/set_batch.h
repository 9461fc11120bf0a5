#pragma once

// One parameter set run as a batch without results file or window: the same seed, parameter
// texts, rate checks and draws as a batch of the window or of zentrel-batch, so its runs are
// exactly theirs, and every end-of-year size is kept for the measures.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/parameter_texts.h"
#include "model/simulation_state.h"
#include "model/year_array.h"
#include "projection/projection_figures.h"
#include "scenario/scenario_settings.h"
#include "scenario/scenario_tally.h"
#include "system/memory_room.h"

namespace zentrel {

struct SetBatchResult {
  int32_t n_sim = 0;                 // the number of runs asked for, as read
  int32_t years = MAX_YEARS;         // the horizon: each run's years
  std::vector<int32_t> sizes;        // run r (from 0), year y: sizes[r * years + y - 1]
  std::optional<std::string> error;  // the message of the error that ended the batch
  bool interrupted = false;          // stopped on request before its last run
  uint64_t draws = 0;                // outputs of the generator
  int32_t n_ini = 0;                 // N_INI as read: the size every run starts from
  ScenarioTally scenario_tally;      // over the completed runs; zero without a scenario
  int64_t final_females = 0;         // summed over the completed runs, after their last year
  int64_t final_males = 0;
  std::optional<ProjectionFigures> projection;  // when asked for and every text was read

  int32_t runs() const {
    return static_cast<int32_t>(sizes.size() / static_cast<std::size_t>(years));
  }
};

// What a caller on another thread may see of a batch: a request to stop, and runs done; and the
// memory room the kept sizes are counted against.
struct BatchControl {
  const std::atomic<bool>* stop = nullptr;    // when set, the batch ends before its next run
  std::atomic<int64_t>* runs_done = nullptr;  // raised after every run
  const MemoryRoom* memory = nullptr;         // null: the system's (system_memory_room())
};

// What a set adds to the model's years, and what it reports of them.
struct SetScenario {
  ScenarioSettings settings;  // off: the model's years alone, no scenario number drawn
  bool projection = false;    // work out the projection's figures of the parameters as read
};

// Runs the batch on `simulation` (its population and budget are reused; its generator starts
// afresh, as in a new process). The scenario's stream is seeded with `seed`, as a batch of
// zentrel-batch seeds it, so that the batch replays there.
SetBatchResult run_set_batch(SimulationState& simulation, const ParameterTexts& texts,
                             uint32_t seed, BatchControl control = {},
                             const SetScenario& scenario = {});

}  // namespace zentrel
