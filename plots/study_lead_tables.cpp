#include "plots/study_lead_tables.h"

#include <cstdio>
#include <optional>

#include "stats/statistics.h"

namespace zentrel {

namespace {

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A p-value keeps its first digits however small it is.
std::string probability(double value) {
  char text[64];
  std::snprintf(text, sizeof text, value < 0.001 ? "%.2e" : "%.4f", value);
  return text;
}

}  // namespace

ReportTable set_risk_table(const std::vector<std::string>& inputs,
                           const std::vector<std::vector<std::string>>& set_inputs,
                           const std::vector<SetTally>& sets) {
  ReportTable table;
  table.caption = "The risk of extinction of each set";
  table.header = {"set"};
  table.header.insert(table.header.end(), inputs.begin(), inputs.end());
  table.header.insert(table.header.end(),
                      {"runs", "extinct runs", "P(extinction within 100 years)",
                       "Wilson 95% interval, low", "Wilson 95% interval, high"});
  for (std::size_t s = 0; s < sets.size(); ++s) {
    std::vector<std::string> row{std::to_string(s + 1)};
    if (s < set_inputs.size()) row.insert(row.end(), set_inputs[s].begin(), set_inputs[s].end());
    row.push_back(std::to_string(sets[s].runs));
    row.push_back(std::to_string(sets[s].extinct));
    const auto wilson = wilson_interval_95(sets[s].extinct, sets[s].runs);
    if (wilson) {
      row.push_back(fixed(static_cast<double>(sets[s].extinct) / sets[s].runs, 4));
      row.push_back(fixed(wilson->low, 4));
      row.push_back(fixed(wilson->high, 4));
    } else {
      row.insert(row.end(), 3, "-");
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

ReportTable ranking_table(const std::vector<SensitivityRow>& rows,
                          const std::vector<MeasureTies>& ties) {
  ReportTable table;
  table.caption = "The ranking of the varied parameters";
  table.header = {"parameter", "measure", "PRCC", "p-value", "rank", "tied share"};
  for (const SensitivityRow& row : rows) {
    std::optional<double> tied;
    for (const MeasureTies& measure : ties)
      if (measure.measure == row.measure) tied = measure.share();
    table.rows.push_back({row.parameter, row.measure, row.prcc ? fixed(*row.prcc, 3) : "-",
                          row.p_value ? probability(*row.p_value) : "-",
                          row.rank ? std::to_string(*row.rank) : "-",
                          tied ? fixed(*tied, 3) : "-"});
  }
  table.note =
      "The partial rank correlation of each parameter with each measure over the sets; rank 1 "
      "is the largest in size within the measure. The tied share is the share of the sets at "
      "the measure's most common value: above one half, the ranking rests on tied ranks.";
  return table;
}

}  // namespace zentrel
