/*
 * Two compile-time rows describe one age per sex, each bound by a member pointer to the
 * ScenarioSettings field it stands for; scenario/force_inputs.h joins them to the other forces'
 * rows.
 */
#pragma once

// The breeding ages of each sex; the force's step is in scenario/breeding_age_force.cpp.

#include <array>

#include "scenario/input_description.h"

namespace zentrel {

// A row's group must stay equal to the name registered in scenario/force_list.h, and its
// `parameter` unset, or the static_assert on rows_of fails.
inline constexpr auto kBreedingAgeInputs = std::to_array<InputDescription>({
    {.group = "breeding_age",
     .option = "breeding-age-females",
     .column = "breeding_age_females",
     .kind = TextKind::kAge,
     .default_text = "3",
     .unit = "years",
     .help = "age from which a female is mature, at most MAX_AGE",
     .field = &ScenarioSettings::breeding_age_females,
     .value = "A"},
    {.group = "breeding_age",
     .option = "breeding-age-males",
     .column = "breeding_age_males",
     .kind = TextKind::kAge,
     .default_text = "3",
     .unit = "years",
     .help = "age from which a male is mature, at most MAX_AGE",
     .field = &ScenarioSettings::breeding_age_males,
     .value = "A"},
});

}  // namespace zentrel
