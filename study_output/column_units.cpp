#include "study_output/column_units.h"

#include <array>
#include <utility>

#include "batch/input_table.h"

namespace zentrel {

namespace {

using Unit = std::pair<std::string_view, std::string_view>;

// The columns that say which batch, set or year a row is; the measures' units are in their table.
constexpr std::array kIdentityUnits{
    Unit{"set", "index"},    Unit{"replicate", "index"}, Unit{"replicates", "count"},
    Unit{"seed", "integer"}, Unit{"status", "text"},     Unit{"year", "years"},
};

}  // namespace

std::optional<std::string_view> column_unit(std::string_view column, const MeasureTable& measures) {
  for (const auto& [name, unit] : kIdentityUnits)
    if (name == column) return unit;
  if (const auto measure = measures.find(column)) return measure->description->unit;
  for (const InputDescription& input : kInputs)
    if (input.column == column) return "text";
  return std::nullopt;
}

}  // namespace zentrel
