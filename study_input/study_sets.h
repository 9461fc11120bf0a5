#pragma once

// The sets of a study of lists and ranges, with the scenario's inputs beside the nine.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "study_input/parameter_sets.h"
#include "study_input/study_inputs.h"

namespace zentrel {

// Each input's list of texts, in the order of study_inputs.
using InputValues = std::array<std::vector<std::string>, kStudyInputCount>;

// The values a list input's option gives a study: year lists or rate lists separated by ';'
// ("10-30;10-50/5", "0.5,0.8;0.6"), since a list holds commas itself; none empty. Throws
// StudyInputError "--OPTION: ..." for an empty item or more than `max_values`.
std::vector<std::string> year_list_values(std::string_view option_name, std::string_view value,
                                          std::size_t max_values);

// The Cartesian product of the lists in the order of study_inputs, the last varying fastest, so
// the nine's sets come in the window's row order (kParameters), the first varying slowest, with
// the scenario's combinations inside each.
// The sets keep their scenarios when `keep_scenario`. Throws StudyInputError naming the number
// of sets when it exceeds `max_sets`, before building any.
StudySets cartesian_study_sets(const InputValues& values, bool keep_scenario,
                               std::size_t max_sets = kMaxSets);

}  // namespace zentrel
