#pragma once

// Catastrophes: a year has one with probability P, drawn from the scenario's stream before the
// year's reproduction; that year the rates are multiplied by the catastrophe's factors.

#include <optional>
#include <string>
#include <string_view>

#include "scenario/scenario_stream.h"

namespace zentrel {

// Whether this year has a catastrophe: one uniform below `probability`. A probability of 0 (or
// less) draws nothing and says no.
bool draw_catastrophe(double probability, ScenarioStream& stream);

// Null when `probability` (given with `option`) lies in [0, 1]; otherwise a message naming it,
// showing `typed`, the text it was read from, when it is given.
std::optional<std::string> check_probability(std::string_view option, double probability,
                                             std::string_view typed = {});

// Null when a rate's factor (given with `option`) is 0 or more; otherwise a message naming it,
// showing `typed` when it is given.
std::optional<std::string> check_factor(std::string_view option, double factor,
                                        std::string_view typed = {});

}  // namespace zentrel
