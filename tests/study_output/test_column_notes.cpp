/*
 * Checks the column notes against the other places that describe the same columns. Each test
 * fetches a table's notes from column_notes and walks them or looks a name up through find_note.
 * The batch, pooled and curve notes must agree with column_unit, while the ranking's names are
 * held against the header sensitivity_csv writes.
 */
#include "study_output/column_notes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "study_output/column_units.h"
#include "study_output/sensitivity_output.h"

namespace zentrel {
namespace {

// The pointer returned points into `notes`, so the list must outlive its use; nullptr means no
// note has exactly this name.
const ColumnNote* find_note(const std::vector<ColumnNote>& notes, const std::string& name) {
  const auto found = std::find_if(notes.begin(), notes.end(),
                                  [&](const ColumnNote& note) { return note.name == name; });
  return found == notes.end() ? nullptr : &*found;
}

// The manual must explain every column: none may lack its unit or its line of meaning, and no
// column appears twice.
TEST(ColumnNotes, EveryColumnOnceWithUnitAndMeaning) {
  for (const StudyTable table :
       {StudyTable::kBatches, StudyTable::kPooled, StudyTable::kCurves, StudyTable::kRanking}) {
    const std::vector<ColumnNote> notes = column_notes(table);
    // An empty list would pass the loop below without checking anything.
    ASSERT_FALSE(notes.empty());
    std::set<std::string> names;
    for (const ColumnNote& note : notes) {
      EXPECT_FALSE(note.unit.empty()) << note.name;
      EXPECT_FALSE(note.meaning.empty()) << note.name;
      // insert gives false in `second` when the name is already in the set, so a repeat fails at
      // its second appearance.
      EXPECT_TRUE(names.insert(note.name).second) << note.name << " twice";
    }
  }
}

// The columns a user asks about, with the units the README's table gives them.
TEST(ColumnNotes, NamesTheMeasuresWithTheirUnits) {
  struct Case {
    StudyTable table;
    const char* name;
    const char* unit;
  };
  const Case cases[] = {
      {StudyTable::kBatches, "seed", "integer"},
      {StudyTable::kBatches, "p_extinct", "probability"},
      {StudyTable::kBatches, "p_extinct_high", "probability"},
      {StudyTable::kBatches, "median_time_to_extinction", "years"},
      {StudyTable::kBatches, "quasi_T", "probability"},
      {StudyTable::kBatches, "quasi_T_low", "probability"},
      {StudyTable::kBatches, "min_abundance_low", "animals"},
      {StudyTable::kBatches, "final_q95", "animals"},
      {StudyTable::kBatches, "harvest_years", "text"},
      {StudyTable::kBatches, "catastrophe_year_share", "share of years"},
      {StudyTable::kBatches, "det_lambda", "ratio per year"},
      {StudyTable::kPooled, "replicates", "count"},
      {StudyTable::kCurves, "year", "years"},
      {StudyTable::kCurves, "p_extinct_by_low", "probability"},
      {StudyTable::kCurves, "quasi_T_by", "probability"},
      {StudyTable::kRanking, "tied_share", "probability"},
  };
  for (const Case& c : cases) {
    // Kept in a local because `note` points into it.
    const std::vector<ColumnNote> notes = column_notes(c.table);
    const ColumnNote* note = find_note(notes, c.name);
    ASSERT_NE(note, nullptr) << c.name;
    EXPECT_EQ(note->unit, c.unit) << c.name;
  }
  // Where a table has no such column.
  EXPECT_EQ(find_note(column_notes(StudyTable::kPooled), "replicate"), nullptr);
  // Names are compared whole, so the curves' p_extinct_by_low does not count as p_extinct.
  EXPECT_EQ(find_note(column_notes(StudyTable::kCurves), "p_extinct"), nullptr);
}

// The notes' units are those of the units object, the threshold T standing for a number.
TEST(ColumnNotes, UnitsAreThoseOfTheUnitsObject) {
  for (const StudyTable table : {StudyTable::kBatches, StudyTable::kPooled, StudyTable::kCurves})
    for (const ColumnNote& note : column_notes(table)) {
      std::string name = note.name;
      // column_unit wants digits for the threshold: quasi_T_low is looked up as quasi_10_low. The
      // search is case-sensitive, so median_time_to_extinction stays as it is.
      if (const auto mark = name.find("_T"); mark != std::string::npos)
        name.replace(mark, 2, "_10");
      const auto unit = column_unit(name);
      ASSERT_TRUE(unit.has_value()) << name;
      EXPECT_EQ(*unit, note.unit) << name;
    }
}

TEST(ColumnNotes, RankingColumnsAreThoseOfItsCsvHeader) {
  std::string header;
  for (const ColumnNote& note : column_notes(StudyTable::kRanking))
    header += (header.empty() ? "" : ",") + note.name;
  // With empty arguments the CSV is its header line alone, so the whole text can be compared.
  EXPECT_EQ(header + "\n", sensitivity_csv({}, {}));
  // The literal also catches a change made alike in the notes and the CSV, which the comparison
  // above would let through.
  EXPECT_EQ(header, "parameter,measure,prcc,p_value,rank,tied_share");
}

}  // namespace
}  // namespace zentrel
