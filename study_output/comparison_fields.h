#pragma once

// The columns a row gains when a study compares its sets with a baseline, after all the others:
// for each comparison (study/baseline_comparison.h) its estimate, then _low and _high.

#include <optional>

#include "study/baseline_comparison.h"
#include "study_output/table_rows.h"

namespace zentrel {

// Appends the comparison's fields; none (the baseline's own row) leaves them empty.
void add_comparison(TableRow& row, const std::optional<BaselineComparison>& comparison);

// Sets the values of the comparison's fields that end `row` (appended by add_comparison).
void fill_comparison(TableRow& row, const BaselineComparison& comparison);

// The unit of a comparison's column; none for another name.
std::optional<std::string_view> comparison_unit(std::string_view column);

}  // namespace zentrel
