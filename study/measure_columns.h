#pragma once

// The measure table read: a measure's columns, and which measure a column is. The readers take
// the table as an argument, the program's by default, so that a table changed changes what they
// write.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "study/measure_table.h"

namespace zentrel {

// Which column of which measure a name is.
struct MeasureColumn {
  const MeasureDescription* description = nullptr;
  std::string threshold;  // the threshold's digits, for a measure per threshold
  std::string_view end;   // "_low" or "_high" for an interval's end; else empty
};

class MeasureTable {
 public:
  // `entries` describe every measure, in the order of the enum; the entry of kForceMeasures
  // stands for the forces' measures, which take its place.
  explicit MeasureTable(std::span<const MeasureDescription> entries);

  // Every measure in the table's order, the forces' in their place.
  std::span<const MeasureDescription> entries() const { return entries_; }
  // The forces' measures with a column, in the order of force_measures().
  std::span<const MeasureDescription> force_entries() const {
    return std::span(entries_).subspan(first_force_, force_count_);
  }
  const MeasureDescription& describe(Measure measure) const {
    return entries_[places_[static_cast<std::size_t>(measure)]];
  }
  // The measure's column; for one per threshold, that of `threshold`.
  std::string column(Measure measure, std::optional<int> threshold = std::nullopt) const;
  // The columns of its interval's ends: "_low" or "_high" after the stem.
  std::string interval_column(Measure measure, std::string_view end,
                              std::optional<int> threshold = std::nullopt) const;
  // Its label in zentrel-batch's text summary.
  std::string summary_label(Measure measure) const;
  std::optional<MeasureColumn> find(std::string_view name) const;

 private:
  std::vector<MeasureDescription> entries_;
  std::vector<std::size_t> places_;  // of each measure of the enum in entries_
  std::size_t first_force_ = 0;
  std::size_t force_count_ = 0;
};

// The program's table, kMeasures.
const MeasureTable& measure_table();

// `pattern` (a column or words of the table) with the threshold mark replaced by `threshold`.
std::string fill_threshold(std::string_view pattern, std::string_view threshold);

// The program's table's columns, for the readers that take no table.
inline std::string measure_column(Measure measure, std::optional<int> threshold = std::nullopt) {
  return measure_table().column(measure, threshold);
}
inline std::string interval_column(Measure measure, std::string_view end,
                                   std::optional<int> threshold = std::nullopt) {
  return measure_table().interval_column(measure, end, threshold);
}

}  // namespace zentrel
