#include "study_output/sensitivity_output.h"

#include <cstdio>

#include "text/json_text.h"

namespace zentrel {

namespace {

std::string fixed_text(const std::optional<double>& value, const char* format) {
  if (!value) return "-";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, *value);
  return buffer;
}

std::string csv_number(const std::optional<double>& value) {
  return value ? json_number(*value) : "";
}

}  // namespace

std::string ranked_table_text(const std::vector<SensitivityRow>& rows, int64_t sets) {
  std::string text = "Partial rank correlations over " + std::to_string(sets) + " sets\n";
  char line[160];
  std::snprintf(line, sizeof line, "%-24s %4s  %-10s %8s  %10s\n", "measure", "rank", "parameter",
                "prcc", "p_value");
  text += line;
  for (const SensitivityRow& row : rows) {
    std::snprintf(line, sizeof line, "%-24s %4s  %-10s %8s  %10s\n", row.measure.c_str(),
                  row.rank ? std::to_string(*row.rank).c_str() : "-", row.parameter.c_str(),
                  fixed_text(row.prcc, "%.4f").c_str(), fixed_text(row.p_value, "%.3g").c_str());
    text += line;
  }
  return text;
}

std::string sensitivity_csv(const std::vector<SensitivityRow>& rows) {
  std::string text = "parameter,measure,prcc,p_value,rank\n";
  for (const SensitivityRow& row : rows)
    text += row.parameter + "," + row.measure + "," + csv_number(row.prcc) + "," +
            csv_number(row.p_value) + "," + (row.rank ? std::to_string(*row.rank) : "") + "\n";
  return text;
}

}  // namespace zentrel
