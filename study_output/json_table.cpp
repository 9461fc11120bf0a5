/*
 * Turns rows already written as JSON, one a line, into a whole JSON document by putting a head
 * before them and closing brackets after them. The rows are copied as they stand, without being
 * parsed. Both entry points share write_table and differ in where rows come from and where the
 * table goes.
 */
#include "study_output/json_table.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "study_output/column_units.h"
#include "study_output/output_file.h"
#include "text/json_writer.h"

namespace zentrel {

namespace {

// One member per field in the row's order; a column without a known unit gets null, so its name is
// still listed.
std::string column_units(const TableRow& layout, const MeasureTable& measures) {
  JsonWriter json;
  json.begin_object();
  for (const Field& field : layout) {
    json.key(field.name);
    if (const auto unit = column_unit(field.name, measures))
      json.string(*unit);
    else
      json.null();
  }
  json.end_object();
  return json.text();
}

void write_table(const StudyPlan& plan, const TableRow& layout, std::istream& rows,
                 const std::string& rows_path, const MeasureTable& measures, OutputFile& out) {
  std::string head = "{\n  \"seed\": " + std::to_string(plan.seed) +
                     ",\n  \"replicates\": " + std::to_string(plan.replicates) +
                     ",\n  \"quasi_thresholds\": [";
  for (std::size_t t = 0; t < plan.quasi_thresholds.size(); ++t)
    head += (t > 0 ? ", " : "") + std::to_string(plan.quasi_thresholds[t]);
  out.write(head + "],\n  \"columns\": " + column_units(layout, measures) + ",\n  \"rows\": [");
  std::string line;
  std::string block;
  // The comma goes before each row but the first, so none is left after the last, and no rows at
  // all still give a closed array.
  for (bool first = true; std::getline(rows, line); first = false) {
    block += (first ? "\n    " : ",\n    ") + line;
    // Rows are gathered into blocks and written once a block passes 1048576 bytes, which keeps
    // memory bounded for ordinary rows and the writes few.
    if (block.size() > (1 << 20)) {
      out.write(block);
      block.clear();
    }
  }
  // A read error ends the loop just as the last row does; throwing here keeps a table cut short
  // from being closed as if it were whole.
  if (rows.bad()) throw std::runtime_error("cannot read " + rows_path);
  out.write(block + "\n  ]\n}\n");
  out.close();
}

}  // namespace

void write_json_table(const StudyPlan& plan, const TableRow& layout, const std::string& rows_path,
                      const std::string& json_path, const MeasureTable& measures) {
  OutputFile out;
  out.create_beside(json_path);
  const std::string temporary = out.path();
  try {
    // The stream lives inside the try block, so it is closed before the rows are removed below.
    std::ifstream rows(rows_path, std::ios::binary);
    write_table(plan, layout, rows, rows_path, measures, out);
    rename_file(temporary, json_path);
  } catch (...) {
    out.abandon();
    std::remove(temporary.c_str());
    throw;
  }
  // Reached only after the rename, so a failure before it leaves the rows in place for another
  // attempt.
  std::filesystem::remove(rows_path);
}

void write_json_table_out(const StudyPlan& plan, const TableRow& layout, const std::string& rows,
                          const MeasureTable& measures) {
  OutputFile out;
  out.use_standard_output();
  std::istringstream lines(rows);
  write_table(plan, layout, lines, "the rows", measures, out);
}

}  // namespace zentrel
