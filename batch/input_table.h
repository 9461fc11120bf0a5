#pragma once

// Everything a user types that a batch reads, described once: the nine parameters of the
// window's boxes (batch/parameter_table.h), then every force's parameters in the order of the
// year (scenario/force_inputs.h). Each entry holds its option, column, kind (and with it its
// limits), default, unit, help and the field it sets; the commands' options and help, the design
// file's columns, the replay commands, the tables' columns and the axis titles come from it.

#include <array>
#include <cstddef>
#include <string_view>

#include "batch/parameter_table.h"
#include "scenario/force_inputs.h"

namespace zentrel {

inline constexpr auto kInputs = joined(kParameters, kScenario);

inline constexpr std::size_t kInputCount = kInputs.size();

static_assert(entries_are_sound(kInputs));

// The entry whose option is `option`, or null.
constexpr const InputDescription* find_input(std::string_view option) {
  for (const InputDescription& input : kInputs)
    if (input.option == option) return &input;
  return nullptr;
}

}  // namespace zentrel
