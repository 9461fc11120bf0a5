#pragma once

// Everything a batch keeps between its steps and between batches: the simulation it runs, the
// run bookkeeping and the results file. One object for the whole process; tests build their own.

#include <cstdint>

#include "model/simulation_state.h"
#include "model/year_array.h"
#include "results/results_file.h"
#include "scenario/scenario_tally.h"

namespace zentrel {

inline constexpr const char* FILE_NAME = "output.txt";

struct BatchState {
  SimulationState simulation;  // the parameters of the years, the population, the generator

  int32_t N_SIM = 0;  // runs of a batch, read with the other parameters

  int32_t N_EXTINT = 0;      // extinct runs of this batch so far
  int32_t CURRENT_SIM = 0;   // the run loop's counter
  int32_t MAX_POP_SIZE = 0;  // largest end-of-year size of the current run

  YearArray<int32_t> POP_SIZE;      // end-of-year sizes of the current run
  YearArray<int64_t> SUM_POP_SIZE;  // sums over the batch's runs; 64 bits so no sum can wrap

  ResultsFile TO_FILE_OUT;

  ScenarioTally scenario_tally;  // of the last batch with a scenario; zero without one
};

}  // namespace zentrel
