#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel {

// The values one parameter option gives a study, from its text:
// - a range FROM:TO:STEP (exactly two colons), expanded in decimal (see expand_decimal_range);
//   for an integer parameter every value must be a whole number;
// - a comma-separated list of texts ("0.8,0.9"), each kept exactly as given, none empty;
// - else a single text, kept exactly as given even if it cannot be read (the batch reads such a
//   text as 0, as the window does).
// Throws StudyInputError, its message starting with "--OPTION: ", for a bad range, an empty list
// item, any other colon (one, more than two, or in a list), or a range or list of more than
// `max_values` values (the most sets the study takes).
std::vector<std::string> parameter_values(std::string_view option_name, std::string_view value,
                                          bool integer, std::size_t max_values);

}  // namespace zentrel
