/*
 * Gathers batches as rows of formatted text and turns them on their side when the tables are
 * built, so that measures become rows and batches columns. Names come from the first batch alone
 * and later values are matched to them by position, so each row must list its measures in the same
 * order.
 */
#include "plots/measure_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "plots/report_words.h"

namespace zentrel {

std::string readable_number(const std::string& text) {
  // Whole numbers keep all their digits: 123456 stays as it is, while 123456.7 becomes 1.235e+05.
  if (text.find_first_of(".eE") == std::string::npos) return text;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Text that is not a number from end to end, such as a word with an e in it, is returned
  // untouched.
  if (text.empty() || end != text.c_str() + text.size()) return text;
  char out[64];
  std::snprintf(out, sizeof out, "%.4g", value);
  return out;
}

void MeasureTables::add(const TableRow& row, std::size_t first_measure, const std::string& batch) {
  // Batches past the limit are dropped here; tables() learns of them only through its count of all
  // batches.
  if (static_cast<int64_t>(values_.size()) >= kMostBatches) return;
  std::vector<std::string> names, values;
  for (std::size_t f = first_measure; f < row.size(); ++f) {
    names.push_back(row[f].name);
    values.push_back(readable_number(row[f].value.value_or("")));
  }
  if (names_.empty()) names_ = std::move(names);
  values_.push_back(std::move(values));
  batches_.push_back(batch);
}

std::vector<ReportTable> MeasureTables::tables(int64_t in_all, const Horizon& horizon) const {
  std::vector<ReportTable> tables;
  const std::size_t batches = values_.size();
  // With 14 batches kept, the tables hold 1 to 6, 7 to 12 and 13 to 14.
  for (std::size_t first = 0; first < batches; first += kBatchesPerTable) {
    const std::size_t last = std::min(batches, first + kBatchesPerTable);
    ReportTable table;
    table.caption = "Every measure, a column per batch";
    if (batches > kBatchesPerTable)
      table.caption += " (" + std::to_string(first + 1) + " to " + std::to_string(last) + " of " +
                       counted(static_cast<int64_t>(batches), "batch", "batches") + ")";
    table.header = {"measure"};
    for (std::size_t b = first; b < last; ++b) table.header.push_back(batches_[b]);
    for (std::size_t m = 0; m < names_.size(); ++m) {
      std::vector<std::string> cells{column_heading(names_[m], measure_table(), horizon)};
      for (std::size_t b = first; b < last; ++b)
        cells.push_back(m < values_[b].size() ? values_[b][m] : "");
      table.rows.push_back(std::move(cells));
    }
    tables.push_back(std::move(table));
  }
  // The notes go under the last table, so there has to be one.
  if (tables.empty()) return tables;
  std::string& note = tables.back().note;
  if (in_all > static_cast<int64_t>(batches))
    note = "The first " + std::to_string(batches) + " of " + std::to_string(in_all) +
           " batches; every measure of every batch is in the table file (--csv).";
  const std::string genetics = genetic_measure_words(names_);
  if (!genetics.empty()) note += (note.empty() ? "" : " ") + genetics;
  return tables;
}

}  // namespace zentrel
