#pragma once

// The ranking of a Latin hypercube study, for people (a table on standard output) and for
// programs (CSV).

#include <string>
#include <vector>

#include "study/sensitivity.h"

namespace zentrel {

// One line per row under a header, grouped by measure; "-" where a value is missing.
std::string ranked_table_text(const std::vector<SensitivityRow>& rows, int64_t sets);

// Columns parameter, measure, prcc, p_value, rank; empty fields where a value is missing.
std::string sensitivity_csv(const std::vector<SensitivityRow>& rows);

}  // namespace zentrel
