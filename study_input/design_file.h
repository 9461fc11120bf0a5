#pragma once

#include <string>

#include "study_input/parameter_sets.h"
#include "study_input/study_inputs.h"

namespace zentrel {

// Reads a design file: CSV whose header names inputs by their option names ("n-ini" or "n_ini",
// "rmax", ..., "ev-smax", ..., in any order and any case, each at most once), then one set per
// row. A set's named inputs take the row's texts, trimmed of surrounding blanks; the others take
// `defaults`. Blank lines are ignored. A scenario text must read (see read_scenario_text) and
// its set must be able to run (see scenario_refusal).
// Throws StudyInputError, its message starting with "PATH:LINE:COLUMN: " or "PATH: ", for a file
// that cannot be opened or read (with the system's reason), an empty file, an unknown or empty
// column name, a column named twice, a header of more fields than there are inputs, a row with
// too many or too few fields, a field longer than kMaxFieldBytes, an empty field, a quote never
// closed, a NUL byte or invalid UTF-8, a scenario text refused, no rows, or more than `max_sets`
// rows. Each is refused where it is met, so a line too long is never held whole; but the rows of
// a regular file (standard input too, when it is one) are counted first, so that more than
// `max_sets` are refused at the first row too many before any row is read. Path "-" reads
// standard input. The sets' scenarios are kept when the header names a scenario column or
// `defaults` has a scenario. With `refuse_unreadable`, a parameter's field that the batch cannot
// read is refused too (unreadable_text_refusal); else it is kept as it is.
StudySets read_design_file(const std::string& path, const SetTexts& defaults,
                           std::size_t max_sets = kMaxSets, bool refuse_unreadable = false);

}  // namespace zentrel
