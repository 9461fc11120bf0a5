#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "batch/parameter_texts.h"

namespace zentrel {

// The parameter sets of a study, in study order: set i (1-based) is element i - 1.
using ParameterSets = std::vector<ParameterTexts>;

// The most parameter sets a study takes.
inline constexpr std::size_t kMaxSets = 1'000'000;

// Each parameter's list of texts.
using ParameterValues = ByParameter<std::vector<std::string>>;

// The Cartesian product of the nine value lists, ordered by the window's rows as in kParameters
// (n-ini, max-age, smax, alpha-s, beta-s, rmax, alpha-r, beta-r, n-sim): the first varies slowest
// and the last fastest, like nested loops. Throws StudyInputError naming the number of sets when
// it exceeds kMaxSets, before building any.
ParameterSets cartesian_sets(const ParameterValues& values);

}  // namespace zentrel
