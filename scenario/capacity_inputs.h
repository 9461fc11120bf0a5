#pragma once

// The carrying capacity; the force's step is in scenario/capacity_force.cpp.

#include <array>

#include "scenario/input_description.h"

namespace zentrel {

inline constexpr auto kCapacityInputs = std::to_array<InputDescription>({
    {.group = "capacity",
     .option = "k",
     .column = "k",
     .kind = TextKind::kCeiling,
     .default_text = "none",
     .unit = "animals",
     .help = "carrying capacity: the most animals left at the end of a year",
     .field = &ScenarioSettings::capacity,
     .value = "K"},
});

}  // namespace zentrel
