#pragma once

#include <cstdint>

#include "results/results_file.h"

namespace zentrel {

// "<run> <year> <size>" CR LF, as six checked writes.
void write_run_line(ResultsFile& file, int32_t run, int32_t year, int32_t size);

// "avg <year> <sum / runs with pattern 0.0>" CR LF, as six checked writes. The quotient is taken
// in extended precision and formatted without rounding to binary64 first. `runs` 0 raises
// FloatingPointError before anything is written.
void write_average_line(ResultsFile& file, int32_t year, int64_t sum, int32_t runs,
                        char decimal_separator);

}  // namespace zentrel
