/*
 * Ties the harvest's three options to their fields of ScenarioSettings in a table built at compile
 * time, where an entry's kind has to suit the type of its field.
 */
#pragma once

// The parameters of the harvest, in the order of their options; the force's steps are in
// scenario/harvest_force.cpp.

#include <array>

#include "scenario/input_description.h"

namespace zentrel {

// The counts hold for each harvest year, not for the run: 3 females with two years listed asks for
// 6. A count above the animals present is accepted, and the difference goes to the shortfall.
inline constexpr auto kHarvestInputs = std::to_array<InputDescription>({
    {.group = "harvest",
     .option = "harvest-years",
     .column = "harvest_years",
     .kind = TextKind::kYears,
     .default_text = "none",
     .unit = "years",
     .help = "harvest years: 20, 10-30, 10-50/5 or a comma list",
     .field = &ScenarioSettings::harvest_years,
     .value = "YEARS"},
    {.group = "harvest",
     .option = "harvest-females",
     .column = "harvest_females",
     .kind = TextKind::kCount,
     .default_text = "0",
     .unit = "animals",
     .help = "mature females taken in each harvest year",
     .field = &ScenarioSettings::harvest_females,
     .value = "N"},
    {.group = "harvest",
     .option = "harvest-males",
     .column = "harvest_males",
     .kind = TextKind::kCount,
     .default_text = "0",
     .unit = "animals",
     .help = "mature males taken in each harvest year",
     .field = &ScenarioSettings::harvest_males,
     .value = "N"},
});

}  // namespace zentrel
