/*
 * Turns a CSV design into one set of texts per row, refusing a bad field at its line and column.
 * The header fixes a vector of inputs, and from then on field i of a row belongs to element i of
 * it. The rows are counted through a separate finder, built before the reader, so that a design
 * too long is refused before its first row is read. Each row starts from a copy of the defaults,
 * is overwritten by its fields and, when a scenario is in play, is checked as a whole before its
 * texts are moved into the result.
 */
#include "study_input/design_file.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "batch/scenario_texts.h"
#include "batch/text_reading.h"
#include "batch/text_refusal.h"
#include "study_input/csv_reader.h"
#include "study_input/csv_record_place.h"
#include "study_input/stream_copy.h"
#include "text/count_text.h"
#include "text/input_excerpt.h"

namespace zentrel {

namespace {

std::string known_columns() {
  std::string names;
  for (const StudyInput& input : study_inputs())
    names += (names.empty() ? "" : ", ") + std::string(input.option);
  return names;
}

// The input of each column, in the header's order.
std::vector<const StudyInput*> read_header(CsvReader& reader) {
  std::vector<CsvField> header;
  if (!reader.next_record(header, kStudyInputCount,
                          " (a header names each of the " + std::to_string(kStudyInputCount) +
                              " parameters at most once)"))
    reader.fail("the file is empty: it needs a header line naming the parameters");
  std::vector<const StudyInput*> columns;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const CsvField& field = header[i];
    if (field.text.empty()) reader.fail(field.line, field.column, "an empty column name");
    const StudyInput* input = find_study_input(field.text);
    if (input == nullptr)
      reader.fail(field.line, field.column,
                  "unknown column \"" + input_excerpt(field.text) + "\" (the columns are " +
                      known_columns() + ")");
    // The same input spelled two ways, as "n-ini" and "N_INI", comes back as the same pointer, so
    // comparing pointers finds the repeat. The distance from the front counts from 0: a first use
    // at element 0 is reported as column 1.
    const auto earlier = std::find(columns.begin(), columns.end(), input);
    if (earlier != columns.end())
      reader.fail(field.line, field.column,
                  "the column " + std::string(input->option) + " is named twice (first as column " +
                      std::to_string(earlier - columns.begin() + 1) + ")");
    columns.push_back(input);
  }
  return columns;
}

// A row's scenario: each text read where it stands, then the set as a whole, at the field of the
// first scenario column (or the row's start when the scenario comes from the defaults).
void check_scenario(CsvReader& reader, const SetTexts& set,
                    const std::vector<const StudyInput*>& columns,
                    const std::vector<CsvField>& row) {
  ScenarioSettings settings;
  const CsvField* first = nullptr;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (!columns[i]->scenario) continue;
    if (first == nullptr) first = &row[i];
    if (auto problem = read_scenario_text(settings, *columns[i]->description, set[*columns[i]]))
      reader.fail(row[i].line, row[i].column, *problem);
  }
  if (first == nullptr) first = &row[0];
  // The loop pins a bad text to its own field; this call takes all the scenario's texts, those
  // left from the defaults included, before the set is judged together with its parameters.
  if (auto problem = read_scenario_texts(settings, set.scenario))
    reader.fail(first->line, first->column, *problem);
  if (auto problem = scenario_refusal(settings, set.parameters))
    reader.fail(first->line, first->column, *problem);
}

std::string fields_text(std::size_t count) {
  return counted(static_cast<int64_t>(count), "field", "fields");
}

}  // namespace

StudySets read_design_file(const std::string& path, const SetTexts& defaults, std::size_t max_sets,
                           bool refuse_unreadable) {
  // A stream is read once, into a copy whose records can be counted as a file's are.
  OwnedFile copy = copied_stream(path);
  // The descriptor must be taken before copy.release() empties the pointer on the way into the
  // reader, and must still be open when find runs.
  const CsvRecordFinder records =
      copy ? CsvRecordFinder(fileno(copy.get())) : CsvRecordFinder(path);  // before the reader
  CsvReader reader = copy ? CsvReader(copy.release(), path) : CsvReader(path);
  const std::vector<const StudyInput*> columns = read_header(reader);
  const std::string header_names =
      "the header names " + counted(static_cast<int64_t>(columns.size()), "column", "columns");
  // A default scenario counts even if no column belongs to one: a row's parameters may still make
  // it unable to run, so each row is then checked.
  const bool scenario = scenario_given(defaults.scenario) ||
                        std::any_of(columns.begin(), columns.end(), [](const StudyInput* input) {
                          return input->scenario.has_value();
                        });

  // Record 0 is the header, so the rows allowed are records 1 to max_sets, and record max_sets + 1
  // is the first too many: with max_sets 2, record 3 is the third row.
  const std::string too_many = "more than " +
                               counted(static_cast<int64_t>(max_sets), "row", "rows") + "; " +
                               set_limit_reason(max_sets);
  // Counted before any row is read: reading and checking a million rows takes seconds.
  if (const auto extra = records.find(max_sets + 1))
    reader.fail(extra->line, extra->column, too_many);

  StudySets result;
  std::vector<CsvField> row;
  while (reader.next_record(row, columns.size(), " where " + header_names)) {
    // Still needed after the count, because find also returns null when it could not count the
    // records, and the reader then goes on.
    if (result.sets.size() == max_sets) reader.fail(row[0].line, row[0].column, too_many);
    // A row too long is stopped by the limit given to next_record; one too short shows only when
    // the record has ended, so its end is the place reported.
    if (row.size() < columns.size())
      reader.fail(reader.end_line(), reader.end_column(),
                  "too few fields: " + fields_text(row.size()) + " where " + header_names);
    SetTexts set = defaults;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // An empty field is refused, but for a list whose off text is empty (rates by age not given).
      if (row[i].text.empty() && !columns[i]->description->default_text.empty())
        reader.fail(row[i].line, row[i].column,
                    "the field for " + std::string(columns[i]->option) + " is empty");
      const std::optional<Parameter> parameter = columns[i]->parameter;
      if (refuse_unreadable && parameter &&
          read_as_batch(*parameter, row[i].text).kind == TextReading::Kind::kZero)
        reader.fail(row[i].line, row[i].column,
                    unreadable_text_refusal("the field for " + std::string(columns[i]->option),
                                            *parameter, row[i].text));
      // The text is moved out, so the refusals that quote it must come first. Afterwards
      // check_scenario takes only places from the row and reads the texts from the set.
      set[*columns[i]] = std::move(row[i].text);
    }
    if (scenario) check_scenario(reader, set, columns, row);
    result.sets.push_back(std::move(set.parameters));
    // Added for each row or for none, so that scenarios[i] belongs to sets[i] whenever there are
    // scenarios.
    if (scenario) result.scenarios.push_back(std::move(set.scenario));
  }
  if (result.sets.empty()) reader.fail("no parameter sets: there is no row after the header");
  return result;
}

}  // namespace zentrel
