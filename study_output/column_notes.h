#pragma once

// Every column of the tables a study writes, with its unit and a line of meaning, in the order
// the tables hold them: what the manual pages list. They are the columns of the widest tables,
// those of a study with a scenario and the projection, one quasi-extinction threshold T standing
// for each of --quasi.

#include <string>
#include <vector>

namespace zentrel {

struct ColumnNote {
  std::string name;
  std::string unit;
  std::string meaning;
};

enum class StudyTable {
  kBatches,  // --csv and --json: a row per batch
  kPooled,   // --pooled: a row per set
  kCurves,   // --curves: a row per batch and year
  kRanking,  // --sensitivity: a row per varied parameter and measure
};

std::vector<ColumnNote> column_notes(StudyTable table);

}  // namespace zentrel
