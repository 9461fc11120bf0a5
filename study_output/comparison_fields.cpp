/*
 * Adds the baseline comparison's columns to a row in two steps: add_comparison appends empty
 * fields, and fill_comparison sets the values of those at the row's end. Both walk
 * kComparisonColumns in the same order, which is what puts each value under its name.
 */
#include "study_output/comparison_fields.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "text/json_text.h"

namespace zentrel {

namespace {

// An estimate, a low end and a high end for each comparison.
constexpr std::size_t kFieldCount = 3 * kComparisonColumns.size();

// A missing, infinite or NaN value becomes an empty field, as JSON has no number for it.
std::optional<std::string> number(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return json_number(*value);
}

}  // namespace

void add_comparison(TableRow& row, const std::optional<BaselineComparison>& comparison) {
  for (const ComparisonColumn& column : kComparisonColumns) {
    const std::string name(column.column);
    row.push_back({name, std::nullopt});
    row.push_back({name + "_low", std::nullopt});
    row.push_back({name + "_high", std::nullopt});
  }
  if (comparison) fill_comparison(row, *comparison);
}

// Counts back from the row's end, so the row must hold at least kFieldCount fields and nothing may
// follow the comparison's. With two comparisons it would rewrite the last six.
void fill_comparison(TableRow& row, const BaselineComparison& comparison) {
  auto field = row.end() - static_cast<std::ptrdiff_t>(kFieldCount);
  for (const ComparisonColumn& column : kComparisonColumns) {
    const Estimate& estimate = comparison.*column.estimate;
    const auto& interval = estimate.interval_95;
    (field++)->value = number(estimate.value);
    (field++)->value = interval ? number(interval->low) : std::nullopt;
    (field++)->value = interval ? number(interval->high) : std::nullopt;
  }
}

// The size test makes name and ending meet exactly, with no gap or overlap between them.
std::optional<std::string_view> comparison_unit(std::string_view column) {
  for (const ComparisonColumn& comparison : kComparisonColumns)
    for (const std::string_view end : {"", "_low", "_high"})
      if (column.size() == comparison.column.size() + end.size() &&
          column.starts_with(comparison.column) && column.ends_with(end))
        return comparison.unit;
  return std::nullopt;
}

}  // namespace zentrel
