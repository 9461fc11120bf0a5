#pragma once

// The horizon: how many years each run lasts. It adds no step to the year: run_years stops there
// (model/year_engine.h), and every measure and file follows it.

#include <array>

#include "scenario/input_description.h"

namespace zentrel {

inline constexpr auto kRunInputs = std::to_array<InputDescription>({
    {.group = "run",
     .option = "years",
     .column = "years",
     .kind = TextKind::kHorizon,
     .default_text = "100",
     .unit = "years",
     .help = "the horizon: the years each run lasts",
     .field = &ScenarioSettings::years,
     .value = "Y"},
});

}  // namespace zentrel
