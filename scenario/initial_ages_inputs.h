#pragma once

// The ages and sexes the runs start with; the force is in scenario/initial_ages_force.cpp, the
// start itself in batch/start_population.h.

#include <array>

#include "scenario/input_description.h"

namespace zentrel {

inline constexpr auto kInitialAgesInputs = std::to_array<InputDescription>({
    {.group = "initial_ages",
     .option = "initial-ages",
     .column = "initial_ages",
     .kind = TextKind::kStartAges,
     .default_text = "uniform",
     .unit = "",
     .help = "uniform (ages 0 to 9, immature), stable, or a CSV file age,females,males",
     .field = &ScenarioSettings::initial_ages,
     .value = "HOW"},
});

}  // namespace zentrel
