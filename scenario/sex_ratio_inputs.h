#pragma once

// The sex ratio at birth; the force's step is in scenario/sex_ratio_force.cpp.

#include <array>

#include "scenario/input_description.h"

namespace zentrel {

inline constexpr auto kSexRatioInputs = std::to_array<InputDescription>({
    {.group = "sex_ratio",
     .option = "sex-ratio",
     .column = "sex_ratio",
     .kind = TextKind::kProbability,
     .default_text = "0.5",
     .unit = "probability",
     .help = "probability that a newborn is male",
     .field = &ScenarioSettings::sex_ratio,
     .value = "P"},
});

}  // namespace zentrel
