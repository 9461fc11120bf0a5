/*
 * Finds a column's unit by its name: first in the fixed table, then by the quasi_ pattern, then
 * among the parameters' columns. A name that matches none of these gives no unit, which the JSON
 * table writes as null.
 */
#include "study_output/column_units.h"

#include <algorithm>
#include <array>
#include <utility>

#include "batch/parameter_table.h"
#include "batch/scenario_table.h"

namespace zentrel {

namespace {

using Unit = std::pair<std::string_view, std::string_view>;

// Names are compared whole and by case. A new output column needs an entry here unless one of the
// later steps of column_unit covers it.
constexpr std::array kFixedUnits{
    Unit{"set", "index"},
    Unit{"replicate", "index"},
    Unit{"replicates", "count"},
    Unit{"seed", "integer"},
    Unit{"status", "text"},
    Unit{"runs", "count"},
    Unit{"extinct_runs", "count"},
    Unit{"p_extinct", "probability"},
    Unit{"p_extinct_low", "probability"},
    Unit{"p_extinct_high", "probability"},
    Unit{"median_time_to_extinction", "years"},
    Unit{"years_to_extinction_mean_if_extinct", "years"},
    Unit{"years_to_extinction_median_if_extinct", "years"},
    Unit{"min_abundance_mean", "animals"},
    Unit{"min_abundance_low", "animals"},
    Unit{"min_abundance_high", "animals"},
    Unit{"final_mean", "animals"},
    Unit{"final_sd", "animals"},
    Unit{"final_q05", "animals"},
    Unit{"final_q25", "animals"},
    Unit{"final_q50", "animals"},
    Unit{"final_q75", "animals"},
    Unit{"final_q95", "animals"},
    Unit{"catastrophe_year_share", "share of years"},
    Unit{"harvest_shortfall_mean", "animals"},
    Unit{"r_stochastic", "per year"},
    Unit{"r_stochastic_sd", "per year"},
    Unit{"det_lambda", "ratio per year"},
    Unit{"det_r", "per year"},
    Unit{"det_r0", "ratio"},
    Unit{"det_generation_time", "years"},
    Unit{"det_n_equilibrium", "animals"},
    // The curves.
    Unit{"year", "years"},
    Unit{"mean", "animals"},
    Unit{"q05", "animals"},
    Unit{"q25", "animals"},
    Unit{"q50", "animals"},
    Unit{"q75", "animals"},
    Unit{"q95", "animals"},
    Unit{"p_extinct_by", "probability"},
    Unit{"p_extinct_by_low", "probability"},
    Unit{"p_extinct_by_high", "probability"},
};

// Changes the caller's view only on a match, so quasi_column can try one suffix after another.
bool drop_suffix(std::string_view& text, std::string_view suffix) {
  if (!text.ends_with(suffix)) return false;
  text.remove_suffix(suffix.size());
  return true;
}

// quasi_T, quasi_T_by and each with _low or _high, T a whole number.
bool quasi_column(std::string_view name) {
  if (!name.starts_with("quasi_")) return false;
  name.remove_prefix(6);
  // The bound's suffix stands last and has to go first, or "_by" would not be at the end:
  // "quasi_50_by_low" becomes "50_by_low", then "50_by", then "50".
  if (!drop_suffix(name, "_low")) drop_suffix(name, "_high");
  drop_suffix(name, "_by");
  // all_of is true for an empty text, so without the first test a bare "quasi_" would pass.
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string_view> column_unit(std::string_view column) {
  for (const auto& [name, unit] : kFixedUnits)
    if (name == column) return unit;
  // The thresholds are chosen for each study, so these names are matched by pattern and cannot be
  // listed in the table.
  if (quasi_column(column)) return "probability";
  // These columns are "text" even where the parameter is a number.
  for (const ParameterDescription& parameter : kParameters)
    if (parameter.column == column) return "text";
  for (const ScenarioParameterDescription& parameter : kScenario)
    if (parameter.column == column) return "text";
  return std::nullopt;
}

}  // namespace zentrel
