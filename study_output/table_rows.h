#pragma once

// The rows of a study's tables, as named fields: one definition feeds the CSV and the JSON
// files, so both always hold the same columns and values. Numbers are the shortest texts that
// read back to the same value; a field without a value (no runs, no extinct run) is empty in
// CSV and null in JSON, and so is one that is not finite, which the row's status then names
// ("ok; det_generation_time not finite").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/parameter_table.h"
#include "study/measure_columns.h"
#include "study/study_runner.h"

namespace zentrel {

struct Field {
  std::string name;
  std::optional<std::string> value;
  bool number = true;  // else a text
};
using TableRow = std::vector<Field>;

// One batch: set, replicate, seed, the parameters' texts (the scenario's after the nine when
// some set has one), status and the measures (then the scenario's and the projection's when the
// plan has them). The measures' columns are those of `measures`.
TableRow batch_row(const BatchRecord& record, const StudyPlan& plan,
                   const MeasureTable& measures = measure_table());

// The fields at the start of a batch's row that say which batch it is: set, replicate, seed and
// the parameters' texts.
std::size_t batch_identity_fields(const StudyPlan& plan);

// One set over all its replicates' runs; `status` is "ok" or the first replicate's error.
TableRow pooled_row(int64_t set, const StudyPlan& plan, const std::string& status,
                    const SetMeasures& measures, const ScenarioMeasures& scenario = {},
                    const MeasureTable& table = measure_table());

// One batch's year curves: a row per year, from year 0 (the initial size) to 100.
std::vector<TableRow> curve_rows(const BatchRecord& record, const StudyPlan& plan,
                                 const MeasureTable& measures = measure_table());

// "ok", or the message of the error that ended the batch.
std::string batch_status(const SetBatchResult& result);

std::string csv_header(const TableRow& row);
std::string csv_line(const TableRow& row);  // ends with "\n"
std::string json_object(const TableRow& row);

}  // namespace zentrel
