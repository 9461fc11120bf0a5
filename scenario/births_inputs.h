/*
 * Describes, as constant data, the four options that shape births, tying each to the
 * ScenarioSettings field from which the births force builds its rule once, when its step is
 * constructed.
 */
#pragma once

// Litters, the mating system, the breeding pool and breeding by the mother's age; the force is in
// scenario/births_force.cpp.

#include <array>

#include "scenario/input_description.h"

namespace zentrel {

// The litter's probabilities are summed in list order into thresholds on a scale of 2^32: with
// 1:0.5,2:0.5 the first is 2147483648, and the last size takes every draw left, so rounding in the
// sum leaves no gap. When REP_PROB is above 0, the rates by age are scaled by the year's RMAX over
// it.
inline constexpr auto kBirthsInputs = std::to_array<InputDescription>({
    {.group = "births",
     .option = "litter",
     .column = "litter",
     .kind = TextKind::kLitter,
     .default_text = "1:1",
     .unit = "young",
     .help = "young per breeding mother with their probabilities, SIZE:P,... (sizes 1 to 20, the "
             "probabilities summing to 1)",
     .field = &ScenarioSettings::litter,
     .value = "LIST"},
    {.group = "births",
     .option = "mating",
     .column = "mating",
     .kind = TextKind::kMating,
     .default_text = "any",
     .unit = "",
     .help = "any (a mature male lets every female breed) or polygyny:H (a breeding male sires "
             "at most H litters a year)",
     .field = &ScenarioSettings::polygyny,
     .value = "SYSTEM"},
    {.group = "births",
     .option = "males-breeding",
     .column = "males_breeding",
     .kind = TextKind::kProbability,
     .default_text = "1",
     .unit = "probability",
     .help = "share of the mature males in each year's breeding pool, drawn per male",
     .field = &ScenarioSettings::males_breeding,
     .value = "P"},
    {.group = "births",
     .option = "rmax-by-age",
     .column = "rmax_by_age",
     .kind = TextKind::kRateList,
     .default_text = "",
     .unit = "probabilities by age",
     .help = "maximum breeding probability of a mother at the breeding age, one year older, ... "
             "(the last for every older mother, 0 ends breeding), in place of REP_PROB",
     .field = &ScenarioSettings::rmax_by_age,
     .value = "LIST"},
});

}  // namespace zentrel
