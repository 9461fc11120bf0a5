#include "study_output/column_units.h"

#include <array>
#include <utility>

#include "batch/parameter_table.h"
#include "scenario/force_inputs.h"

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
  for (const ParameterDescription& parameter : kParameters)
    if (parameter.column == column) return "text";
  for (const ScenarioParameterDescription& parameter : kScenario)
    if (parameter.column == column) return "text";
  return std::nullopt;
}

}  // namespace zentrel
