/*
 * Ties the four genetics options to their fields of ScenarioSettings in a table built at compile
 * time. An entry's kind decides how its text is read, and has to suit the type of its field.
 */
#pragma once

// Genetics: parents, inbreeding and its depression, neutral gene diversity; the force is in
// scenario/genetics_force.cpp.

#include <array>

#include "scenario/input_description.h"

namespace zentrel {

// The kind kCount lets any whole number from 0 through, so the limit of 100 loci is held by
// problem() in scenario/genetics_force.cpp. The two lethal inputs work together: with B2 = 4 and P
// = 0.5, a founder carries 2 lethal alleles on average and b is 1.
inline constexpr auto kGeneticsInputs = std::to_array<InputDescription>({
    {.group = "genetics",
     .option = "genetics",
     .column = "genetics",
     .kind = TextKind::kSwitch,
     .default_text = "no",
     .unit = "",
     .help = "follow every animal's parents, inbreeding and genes",
     .field = &ScenarioSettings::genetics,
     .value = ""},
    {.group = "genetics",
     .option = "lethal-equivalents",
     .column = "lethal_equivalents",
     .kind = TextKind::kFactor,
     .default_text = "0",
     .unit = "per diploid genome",
     .help = "inbreeding depression of first-year survival (lethal equivalents)",
     .field = &ScenarioSettings::lethal_equivalents,
     .value = "B2"},
    {.group = "genetics",
     .option = "lethal-share",
     .column = "lethal_share",
     .kind = TextKind::kProbability,
     .default_text = "0",
     .unit = "",
     .help = "share of them due to recessive lethal alleles",
     .field = &ScenarioSettings::lethal_share,
     .value = "P"},
    {.group = "genetics",
     .option = "loci",
     .column = "loci",
     .kind = TextKind::kCount,
     .default_text = "0",
     .unit = "",
     .help = "neutral loci whose gene diversity is followed, 1 to 100",
     .field = &ScenarioSettings::loci,
     .value = "L"},
});

}  // namespace zentrel
