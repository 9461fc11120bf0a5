#pragma once

// Everything the model keeps between the steps of a batch and between batches: one object for
// the whole process. Tests build their own.

#include <cstdint>
#include <string>

#include "model/mt19937.h"
#include "model/population.h"
#include "model/year_array.h"
#include "results/results_file.h"

namespace zentrel {

inline constexpr const char* FILE_NAME = "output.txt";

struct ModelState {
  // The nine parameters, read from their texts at the start of every batch.
  int32_t N_INI = 0;
  double REP_PROB = 0.0;
  double SURV_PROB = 0.0;
  int32_t MAX_AGE = 0;
  int32_t N_SIM = 0;
  double ALPHAS = 0.0;
  double BETAS = 0.0;
  double ALPHAR = 0.0;
  double BETAR = 0.0;

  int32_t N_EXTINT = 0;        // extinct runs of this batch so far
  int32_t CURRENT_SIM = 0;     // the run loop's counter
  int32_t MAX_POP_SIZE = 0;    // largest end-of-year size of the current run
  int32_t POPULATIONSIZE = 0;  // agents alive, as the yearly cycle last counted them

  YearArray<int32_t> POP_SIZE;      // end-of-year sizes of the current run
  YearArray<int64_t> SUM_POP_SIZE;  // sums over the batch's runs; 64 bits so no sum can wrap

  ResultsFile TO_FILE_OUT;
  Population POPULATION;
  std::string MALES_AVAILABLE;  // "yes" when a mature male survived the last SURVIVAL

  Mt19937 generator;
};

}  // namespace zentrel
