#pragma once

// The forces' parameters, every force's rows one after the other in the order of
// scenario/force_list.h. batch/input_table.h puts them beside the nine.

#include <array>
#include <cstddef>
#include <string_view>

#include "scenario/force_list.h"
#include "scenario/input_description.h"

namespace zentrel {

#define ZENTREL_FORCE_ROWS(name, rows) rows,
inline constexpr auto kScenario =
    joined(ZENTREL_FORCES(ZENTREL_FORCE_ROWS) std::array<InputDescription, 0>{});
#undef ZENTREL_FORCE_ROWS

inline constexpr std::size_t kScenarioParameterCount = kScenario.size();

static_assert(entries_are_sound(kScenario));

// Each force's rows name it as their group, so that a row cannot be registered under another
// force.
template <std::size_t N>
constexpr bool rows_of(std::string_view force, const std::array<InputDescription, N>& rows) {
  for (const InputDescription& row : rows)
    if (row.group != force || row.parameter) return false;
  return true;
}
#define ZENTREL_CHECK_ROWS(name, rows) static_assert(rows_of(#name, rows));
ZENTREL_FORCES(ZENTREL_CHECK_ROWS)
#undef ZENTREL_CHECK_ROWS

// The position among the forces' parameters of the one whose column is `column`; the count when
// none is.
constexpr std::size_t scenario_index(std::string_view column) {
  for (std::size_t i = 0; i < kScenario.size(); ++i)
    if (kScenario[i].column == column) return i;
  return kScenario.size();
}

// The position of `parameter` among the forces' parameters.
constexpr std::size_t scenario_index(const InputDescription& parameter) {
  return scenario_index(parameter.column);
}

}  // namespace zentrel
