#pragma once

// The unit of every column a study writes (the batch table, the pooled table, the JSON table's
// rows and the curves), in plain words: what a number in that column counts or measures. The
// measures' units are those of the measure table (study/measure_table.h).
//   years             a year of the run (0 the start) or a length of time
//   animals           a population size
//   probability       a share of runs, an end of its 95% interval, or a difference of shares
//   count             a number of runs or replicates
//   index             which set or replicate, from 1
//   integer           a seed
//   text              a parameter's text as given, or a status
//   per year          a logarithmic growth rate
//   ratio per year    a yearly growth factor
//   ratio             a growth factor over a generation, or one risk over another
//   share of years    a share of all the runs' years
//   category          a category of the criterion on extinction risk (CR, EN, VU or none)

#include <optional>
#include <span>
#include <string_view>

#include "study/measure_columns.h"

namespace zentrel {

// A column that says which batch, set or year a row is.
struct IdentityColumn {
  std::string_view name;
  std::string_view unit;
  std::string_view meaning;  // one line, for the manual
};
std::span<const IdentityColumn> identity_columns();

// None for a name that no study writes. A measure's unit is that of `measures`.
std::optional<std::string_view> column_unit(std::string_view column,
                                            const MeasureTable& measures = measure_table());

}  // namespace zentrel
