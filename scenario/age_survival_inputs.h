/*
 * Describes, as constant data, the two options for maximum survival by age, tying each one's
 * option name and column to the ScenarioSettings list that the force's step reads.
 */
#pragma once

// Survival by age for each sex; the force's step is in scenario/age_survival_force.cpp.

#include <array>

#include "scenario/input_description.h"

namespace zentrel {

// A sex whose list is empty gets a single class at SURV_PROB in the force's step, so the step can
// work with either list alone.
inline constexpr auto kAgeSurvivalInputs = std::to_array<InputDescription>({
    {.group = "age_survival",
     .option = "smax-females",
     .column = "smax_females",
     .kind = TextKind::kRateList,
     .default_text = "",
     .unit = "probabilities by age",
     .help = "maximum survival of a female of age 0, 1, 2, ... (the last for every older age), "
             "in place of SURV_PROB",
     .field = &ScenarioSettings::smax_females,
     .value = "LIST"},
    {.group = "age_survival",
     .option = "smax-males",
     .column = "smax_males",
     .kind = TextKind::kRateList,
     .default_text = "",
     .unit = "probabilities by age",
     .help = "maximum survival of a male of age 0, 1, 2, ... (the last for every older age), "
             "in place of SURV_PROB",
     .field = &ScenarioSettings::smax_males,
     .value = "LIST"},
});

}  // namespace zentrel
