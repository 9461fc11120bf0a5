#pragma once

// The report's tables of every measure of a study's batches: a row per measure, headed in words
// (plots/report_words.h), and a column per batch, a few batches to a table so that each fits an
// A4 page. Made from the fields of the rows as they come, so that a new measure appears by
// itself. Qt-free.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "plots/report_page.h"
#include "study/horizon_words.h"
#include "study_output/table_rows.h"

namespace zentrel {

class MeasureTables {
 public:
  // At most this many batches are kept, this many to a table.
  static constexpr int64_t kMostBatches = 60;
  static constexpr std::size_t kBatchesPerTable = 6;

  // One batch's row: its fields from `first_measure` on (after the batch's identity), the batch
  // named `batch` at the head of its column.
  void add(const TableRow& row, std::size_t first_measure, const std::string& batch);

  // The tables of the batches kept, of `batches` in all, headed in the words of the runs'
  // `horizon`: a note says when some are left out.
  std::vector<ReportTable> tables(int64_t batches, const Horizon& horizon = {}) const;

 private:
  std::vector<std::string> names_;                // of the first row's measures
  std::vector<std::vector<std::string>> values_;  // a row per batch kept
  std::vector<std::string> batches_;
};

// A measure's shortest text, to four significant digits where it has a fraction.
std::string readable_number(const std::string& text);

}  // namespace zentrel
