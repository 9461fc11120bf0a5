#pragma once

// The parameters of the year-to-year variation of Smax and Rmax, in the order of their options; the
// force's steps are in scenario/variation_force.cpp.

#include <array>

#include "scenario/input_description.h"

namespace zentrel {

inline constexpr auto kVariationInputs = std::to_array<InputDescription>({
    {.group = "variation",
     .option = "ev-smax",
     .column = "ev_smax",
     .kind = TextKind::kDeviation,
     .default_text = "0",
     .unit = "probability",
     .help = "SD of a year's Smax (a Beta with mean Smax)",
     .field = &ScenarioSettings::ev_smax,
     .value = "SD"},
    {.group = "variation",
     .option = "ev-rmax",
     .column = "ev_rmax",
     .kind = TextKind::kDeviation,
     .default_text = "0",
     .unit = "probability",
     .help = "SD of a year's Rmax (a Beta with mean Rmax)",
     .field = &ScenarioSettings::ev_rmax,
     .value = "SD"},
    {.group = "variation",
     .option = "ev-correlation",
     .column = "ev_correlation",
     .kind = TextKind::kCorrelation,
     .default_text = "0",
     .unit = "",
     .help = "correlation of a year's Smax and Rmax (-1 to 1)",
     .field = &ScenarioSettings::ev_correlation,
     .value = "RHO"},
});

}  // namespace zentrel
