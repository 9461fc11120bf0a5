#pragma once

// The JSON table made whole once every batch is in: the study's head (with the unit of each
// column of the rows, study_output/column_units.h), then the rows that grew one a line in the
// partial file.

#include <string>

#include "study/study_runner.h"
#include "study_output/table_rows.h"

namespace zentrel {

// `layout` is a row of the table, for its columns' names; `measures` gives their units. Writes the
// table into a new file beside `json_path`, named so that it replaces no other file, renames it to
// `json_path` and removes `rows_path`. On failure removes the new file, keeps the rows and throws
// std::runtime_error.
void write_json_table(const StudyPlan& plan, const TableRow& layout, const std::string& rows_path,
                      const std::string& json_path, const MeasureTable& measures = measure_table());

// The same table on standard output, its rows (one a line) from `rows`.
void write_json_table_out(const StudyPlan& plan, const TableRow& layout, const std::string& rows,
                          const MeasureTable& measures = measure_table());

}  // namespace zentrel
