/*
 * Three compile-time rows tie the yearly probability and the two rate factors to their settings;
 * scenario/force_inputs.h joins them to the other forces' rows.
 */
#pragma once

// The parameters of catastrophes, in the order of their options; the force's steps are in
// scenario/catastrophe_force.cpp.

#include <array>

#include "scenario/input_description.h"

namespace zentrel {

// The defaults are neutral: probability 0 draws nothing and a factor of 1 leaves its rate alone.
// With P 0.1 and F 0.5 the mean factor over years is 1 - 0.1 + 0.1 * 0.5 = 0.95, which is what the
// projection uses.
inline constexpr auto kCatastropheInputs = std::to_array<InputDescription>({
    {.group = "catastrophe",
     .option = "catastrophe-p",
     .column = "catastrophe_p",
     .kind = TextKind::kProbability,
     .default_text = "0",
     .unit = "probability",
     .help = "probability of a catastrophe in a year",
     .field = &ScenarioSettings::catastrophe_p,
     .value = "P"},
    {.group = "catastrophe",
     .option = "catastrophe-s",
     .column = "catastrophe_s",
     .kind = TextKind::kFactor,
     .default_text = "1",
     .unit = "",
     .help = "factor of survival in a catastrophe year",
     .field = &ScenarioSettings::catastrophe_s,
     .value = "F"},
    {.group = "catastrophe",
     .option = "catastrophe-r",
     .column = "catastrophe_r",
     .kind = TextKind::kFactor,
     .default_text = "1",
     .unit = "",
     .help = "factor of reproduction in a catastrophe year",
     .field = &ScenarioSettings::catastrophe_r,
     .value = "F"},
});

}  // namespace zentrel
