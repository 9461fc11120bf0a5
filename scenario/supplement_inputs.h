/*
 * Describes the options of supplementation as a table fixed at compile time, each row tying an
 * option's name, column, default and help to the ScenarioSettings member that holds its value.
 */
#pragma once

// The parameters of supplementation, in the order of their options; the force's steps are in
// scenario/supplement_force.cpp.

#include <array>

#include "scenario/input_description.h"

namespace zentrel {

// Each `default_text` has to agree with the member's initialiser in ScenarioSettings, such as "3"
// with supplement_age = 3; change both together. `kind` has to suit the type of the member: kYears
// goes with a YearSet, the counts and the age with an int32_t.
inline constexpr auto kSupplementInputs = std::to_array<InputDescription>({
    {.group = "supplement",
     .option = "supplement-years",
     .column = "supplement_years",
     .kind = TextKind::kYears,
     .default_text = "none",
     .unit = "years",
     .help = "years of supplementation, written as harvest years",
     .field = &ScenarioSettings::supplement_years,
     .value = "YEARS"},
    {.group = "supplement",
     .option = "supplement-females",
     .column = "supplement_females",
     .kind = TextKind::kCount,
     .default_text = "0",
     .unit = "animals",
     .help = "females added in each, after the harvest",
     .field = &ScenarioSettings::supplement_females,
     .value = "N"},
    {.group = "supplement",
     .option = "supplement-males",
     .column = "supplement_males",
     .kind = TextKind::kCount,
     .default_text = "0",
     .unit = "animals",
     .help = "males added in each",
     .field = &ScenarioSettings::supplement_males,
     .value = "N"},
    {.group = "supplement",
     .option = "supplement-age",
     .column = "supplement_age",
     .kind = TextKind::kAge,
     .default_text = "3",
     .unit = "years",
     .help = "age of the animals added (mature from 3)",
     .field = &ScenarioSettings::supplement_age,
     .value = "A"},
});

}  // namespace zentrel
