/*
 * Finds the name, unit and meaning of a table's columns without running a study. It makes a plan
 * with the optional parts switched on, lays out a row from a record of no runs, then looks up
 * every field name of that row in the tables that describe columns. The order of the notes is thus
 * the order of the row's fields, and a new field shows up here by itself, though its words need an
 * entry in one of those tables. The ranking has no such row and is read from its own column list.
 */
#include "study_output/column_notes.h"

#include "batch/input_table.h"
#include "batch/parameter_texts.h"
#include "batch/scenario_texts.h"
#include "study/baseline_comparison.h"
#include "study_output/column_units.h"
#include "study_output/sensitivity_output.h"
#include "study_output/table_rows.h"

namespace zentrel {

namespace {

// The threshold the notes write for each of --quasi.
constexpr std::string_view kThresholdWord = "T";

// The plan of the widest tables, and a record of its first batch without runs.
StudyPlan widest_plan() {
  StudyPlan plan;
  plan.sets = {initial_parameter_texts()};
  set_scenarios(plan, {off_scenario_texts()});
  plan.shown_scenario.assign(kScenario.size(), true);  // every column it can write
  plan.projection = true;
  // One threshold brings out the quasi-extinction columns once. Its value does not reach the
  // notes, as measure_note writes T in its place.
  plan.quasi_thresholds = {10};
  plan.criterion.asked = true;
  plan.baseline = 1;  // the comparisons' columns too
  return plan;
}

// Measures and curves are worked out from an empty list of runs, with the plan's own thresholds so
// that the record fits the plan it is laid out with. Even with 0 years the curves must yield a
// row, because column_notes takes the front one.
BatchRecord blank_record(const StudyPlan& plan) {
  BatchRecord record = batch_record(plan, 1);
  record.measures = measure_runs({}, plan.quasi_thresholds);
  record.curves = year_curves({}, 0, plan.quasi_thresholds);
  return record;
}

// An `end` other than "_low" reads as the high end, and an interval kind other than Wilson or
// Student t as normal.
std::string interval_meaning(const MeasureDescription& measure, std::string_view end,
                             std::string_view stem) {
  const char* kind = measure.interval == MeasureInterval::kWilson    ? "Wilson"
                     : measure.interval == MeasureInterval::kStudent ? "Student t"
                                                                     : "normal";
  return std::string(end == "_low" ? "low" : "high") + " end of the " + kind + " 95% interval of " +
         std::string(stem);
}

// For an interval's end the name is built on interval_stem where the measure has one, while the
// meaning still names the measure's own column.
ColumnNote measure_note(const MeasureColumn& found) {
  const MeasureDescription& measure = *found.description;
  const std::string column = fill_threshold(measure.column, kThresholdWord);
  if (!found.end.empty()) {
    const std::string_view stem =
        measure.interval_stem.empty() ? measure.column : measure.interval_stem;
    return {fill_threshold(stem, kThresholdWord) + std::string(found.end),
            std::string(measure.unit), interval_meaning(measure, found.end, column)};
  }
  const std::string_view meaning = measure.meaning.empty() ? measure.heading : measure.meaning;
  return {column, std::string(measure.unit), fill_threshold(meaning, kThresholdWord)};
}

// The first table that knows the name wins: identity columns, inputs, measures, then comparisons.
ColumnNote note_of(const std::string& name) {
  for (const IdentityColumn& identity : identity_columns())
    if (identity.name == name)
      return {name, std::string(identity.unit), std::string(identity.meaning)};
  for (const InputDescription& input : kInputs)
    if (input.column == name) {
      // The unit goes into the meaning because the cell holds text: help "H" with unit "years"
      // becomes "H (years), as typed".
      std::string meaning(input.help);
      if (!input.unit.empty()) meaning += " (" + std::string(input.unit) + ")";
      return {name, "text", meaning + ", as typed"};
    }
  if (const auto found = measure_table().find(name)) return measure_note(*found);
  for (const ComparisonColumn& comparison : kComparisonColumns)
    for (const std::string_view end : {"", "_low", "_high"})
      if (name == std::string(comparison.column) + std::string(end))
        return {name, std::string(comparison.unit),
                end.empty() ? std::string(comparison.meaning) + " (--baseline)"
                            : std::string(end == "_low" ? "low" : "high") +
                                  " end of the 95% interval of " + std::string(comparison.column)};
  // A name found nowhere keeps its place in the list with an empty unit and meaning; nothing is
  // thrown.
  return {name, "", ""};
}

std::vector<ColumnNote> notes_of(const TableRow& row) {
  std::vector<ColumnNote> notes;
  for (const Field& field : row) notes.push_back(note_of(field.name));
  return notes;
}

}  // namespace

std::vector<ColumnNote> column_notes(StudyTable table) {
  const StudyPlan plan = widest_plan();
  const BatchRecord record = blank_record(plan);
  switch (table) {
    case StudyTable::kBatches:
      return notes_of(batch_row(record, plan));
    case StudyTable::kPooled:
      return notes_of(pooled_row(1, plan, "ok", record.measures));
    case StudyTable::kCurves:
      return notes_of(curve_rows(record, plan).front());
    case StudyTable::kRanking:
      break;
  }
  std::vector<ColumnNote> notes;
  for (const RankingColumn& column : kRankingColumns)
    notes.push_back(
        {std::string(column.name), std::string(column.unit), std::string(column.meaning)});
  return notes;
}

}  // namespace zentrel
