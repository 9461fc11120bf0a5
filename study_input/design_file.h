#pragma once

#include <string>

#include "batch/parameter_texts.h"
#include "study_input/parameter_sets.h"

namespace zentrel {

// Reads a design file: CSV whose header names parameters by their option names ("n-ini" or
// "n_ini", "rmax", ..., in any order and any case, each at most once), then one parameter set
// per row. A set's named parameters take the row's texts, trimmed of surrounding blanks; the
// others take `defaults`. Blank lines are ignored.
// Throws StudyInputError, its message starting with "PATH:LINE:COLUMN: " or "PATH: ", for a file
// that cannot be opened or read (with the system's reason), an empty file, an unknown or empty
// column name, a column named twice, a header of more than 9 fields, a row with too many or too
// few fields, a field longer than kMaxFieldBytes, an empty field, a quote never closed, a NUL
// byte or invalid UTF-8, no rows, or more than `max_sets` rows. Each is refused where it is met,
// so a line too long is never held whole. Path "-" reads standard input.
ParameterSets read_design_file(const std::string& path, const ParameterTexts& defaults,
                               std::size_t max_sets = kMaxSets);

}  // namespace zentrel
