#include "study_input/design_file.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "batch/parameter_table.h"
#include "study_input/csv_reader.h"
#include "text/input_excerpt.h"

namespace zentrel {

namespace {

// The parameter whose option the column names, either with dashes or underscores, in any case.
const ParameterDescription* parameter_of_column(const std::string& name) {
  std::string key = name;
  for (char& c : key) {
    if (c == '_') c = '-';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return find_option(key);
}

std::string known_columns() {
  std::string names;
  for (const ParameterDescription& parameter : kParameters)
    names += (names.empty() ? "" : ", ") + std::string(parameter.option);
  return names;
}

// The parameter of each column, in the header's order.
std::vector<const ParameterDescription*> read_header(CsvReader& reader) {
  std::vector<CsvField> header;
  if (!reader.next_record(header, kParameterCount,
                          " (a header names each of the " + std::to_string(kParameterCount) +
                              " parameters at most once)"))
    reader.fail("the file is empty: it needs a header line naming the parameters");
  std::vector<const ParameterDescription*> columns;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const CsvField& field = header[i];
    if (field.text.empty()) reader.fail(field.line, field.column, "an empty column name");
    const ParameterDescription* parameter = parameter_of_column(field.text);
    if (parameter == nullptr)
      reader.fail(field.line, field.column,
                  "unknown column \"" + input_excerpt(field.text) + "\" (the columns are " +
                      known_columns() + ")");
    const auto earlier = std::find(columns.begin(), columns.end(), parameter);
    if (earlier != columns.end())
      reader.fail(field.line, field.column,
                  "the column " + std::string(parameter->option) +
                      " is named twice (first as column " +
                      std::to_string(earlier - columns.begin() + 1) + ")");
    columns.push_back(parameter);
  }
  return columns;
}

std::string fields_text(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " field" : " fields");
}

}  // namespace

ParameterSets read_design_file(const std::string& path, const ParameterTexts& defaults,
                               std::size_t max_sets) {
  CsvReader reader(path);
  const std::vector<const ParameterDescription*> columns = read_header(reader);
  const std::string header_names = "the header names " + std::to_string(columns.size()) +
                                   (columns.size() == 1 ? " column" : " columns");

  ParameterSets sets;
  std::vector<CsvField> row;
  while (reader.next_record(row, columns.size(), " where " + header_names)) {
    if (sets.size() == max_sets)
      reader.fail(row[0].line, row[0].column,
                  "more than " + std::to_string(max_sets) + " rows; " + set_limit_reason(max_sets));
    if (row.size() < columns.size())
      reader.fail(reader.end_line(), reader.end_column(),
                  "too few fields: " + fields_text(row.size()) + " where " + header_names);
    ParameterTexts& texts = sets.emplace_back(defaults);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const ParameterDescription& parameter = *columns[i];
      if (row[i].text.empty())
        reader.fail(row[i].line, row[i].column,
                    "the field for " + std::string(parameter.option) + " is empty");
      texts[parameter.parameter] = std::move(row[i].text);
    }
  }
  if (sets.empty()) reader.fail("no parameter sets: there is no row after the header");
  return sets;
}

}  // namespace zentrel
