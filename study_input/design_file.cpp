#include "study_input/design_file.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "batch/parameter_options.h"
#include "study_input/csv_reader.h"

namespace zentrel {

namespace {

// The option whose name the column has, either with dashes or underscores, in any case.
std::optional<std::size_t> option_of_column(const std::string& name) {
  std::string key = name;
  for (char& c : key) {
    if (c == '_') c = '-';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (std::size_t row = 0; row < kParameterOptions.size(); ++row)
    if (key == kParameterOptions[row].name) return row;
  return std::nullopt;
}

std::string known_columns() {
  std::string names;
  for (const ParameterOption& option : kParameterOptions)
    names += (names.empty() ? "" : ", ") + std::string(option.name);
  return names;
}

// The option (its row in kParameterOptions) of each column, in the header's order.
std::vector<std::size_t> read_header(CsvReader& reader) {
  std::vector<CsvField> header;
  if (!reader.next_record(header))
    reader.fail("the file is empty: it needs a header line naming the parameters");
  std::vector<std::size_t> columns;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const CsvField& field = header[i];
    if (field.text.empty()) reader.fail(field.line, field.column, "an empty column name");
    const std::optional<std::size_t> option = option_of_column(field.text);
    if (!option)
      reader.fail(
          field.line, field.column,
          "unknown column \"" + field.text + "\" (the columns are " + known_columns() + ")");
    const auto earlier = std::find(columns.begin(), columns.end(), *option);
    if (earlier != columns.end())
      reader.fail(field.line, field.column,
                  "the column " + std::string(kParameterOptions[*option].name) +
                      " is named twice (first as column " +
                      std::to_string(earlier - columns.begin() + 1) + ")");
    columns.push_back(*option);
  }
  return columns;
}

std::string fields_text(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " field" : " fields");
}

}  // namespace

ParameterSets read_design_file(const std::string& path, const ParameterTexts& defaults) {
  CsvReader reader(path);
  const std::vector<std::size_t> columns = read_header(reader);
  const std::string header_names = "the header names " + std::to_string(columns.size()) +
                                   (columns.size() == 1 ? " column" : " columns");

  ParameterSets sets;
  std::vector<CsvField> row;
  while (reader.next_record(row)) {
    if (sets.size() == kMaxSets)
      reader.fail(row[0].line, row[0].column,
                  "more than " + std::to_string(kMaxSets) + " rows, the most a study takes");
    if (row.size() > columns.size())
      reader.fail(row[columns.size()].line, row[columns.size()].column,
                  "too many fields: " + fields_text(row.size()) + " where " + header_names);
    if (row.size() < columns.size())
      reader.fail(reader.end_line(), reader.end_column(),
                  "too few fields: " + fields_text(row.size()) + " where " + header_names);
    ParameterTexts& texts = sets.emplace_back(defaults);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const ParameterOption& option = kParameterOptions[columns[i]];
      if (row[i].text.empty())
        reader.fail(row[i].line, row[i].column,
                    "the field for " + std::string(option.name) + " is empty");
      texts[option.text_index] = std::move(row[i].text);
    }
  }
  if (sets.empty()) reader.fail("no parameter sets: there is no row after the header");
  return sets;
}

}  // namespace zentrel
