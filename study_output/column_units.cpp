/*
 * Answers which unit a column has by asking several tables in turn: the identity columns listed
 * here, the measure table, the inputs and the comparisons.
 */
#include "study_output/column_units.h"

#include <array>

#include "batch/input_table.h"
#include "study_output/comparison_fields.h"

namespace zentrel {

namespace {

// The measures' units are in their table.
constexpr std::array kIdentityColumns{
    IdentityColumn{"set", "index", "the set's place in the study"},
    IdentityColumn{"replicate", "index", "the batch's replicate of its set"},
    IdentityColumn{"replicates", "count", "the batches pooled in the set's row"},
    IdentityColumn{"seed", "integer", "the batch's clock reading: zentrel-batch --seed replays it"},
    IdentityColumn{"status", "text",
                   "ok, or the message of the error that ended the batch (the measures are "
                   "those of the runs before it)"},
    IdentityColumn{"year", "years", "the year whose end the row describes (0: the start)"},
};

}  // namespace

// The span views a constant array of static storage, so it stays valid for the whole run.
std::span<const IdentityColumn> identity_columns() {
  return kIdentityColumns;
}

// The first match decides, so an identity column hides a measure of the same name. Comparisons
// come last, and their empty answer is the one given for an unknown name.
std::optional<std::string_view> column_unit(std::string_view column, const MeasureTable& measures) {
  for (const IdentityColumn& identity : kIdentityColumns)
    if (identity.name == column) return identity.unit;
  if (const auto measure = measures.find(column)) return measure->description->unit;
  for (const InputDescription& input : kInputs)
    if (input.column == column) return "text";
  return comparison_unit(column);
}

}  // namespace zentrel
