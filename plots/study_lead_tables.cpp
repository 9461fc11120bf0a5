/*
 * Builds the tables that open a study's report, with every cell already formatted as text and "-"
 * for a missing value. set_risk_table makes one row per set, and add_criterion_columns can then
 * widen that table in place, matching its criteria to the rows by position. ranking_table is
 * independent of both and works from the sensitivity results.
 */
#include "plots/study_lead_tables.h"

#include <cstdio>
#include <optional>

#include "plots/report_words.h"
#include "stats/statistics.h"
#include "study/measure_columns.h"

namespace zentrel {

namespace {

// The number of decimals is fixed, so trailing zeros stay: 0.06 with four decimals gives "0.0600".
std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A p-value keeps its first digits however small it is.
std::string probability(double value) {
  // Below 0.001 the form changes to an exponent: 0.00042 gives "4.20e-04", while 0.0314 stays
  // "0.0314". With four decimals throughout, 0.00001 would read as zero.
  char text[64];
  std::snprintf(text, sizeof text, value < 0.001 ? "%.2e" : "%.4f", value);
  return text;
}

}  // namespace

// The cells of a row follow the header's order: set number from 1, the inputs, the two counts,
// then the risk and its interval. A change to one list needs the same change to the other.
ReportTable set_risk_table(const std::vector<std::string>& inputs,
                           const std::vector<std::vector<std::string>>& set_inputs,
                           const std::vector<SetTally>& sets, const Horizon& horizon) {
  ReportTable table;
  table.caption = "The risk of extinction of each set";
  table.header = {"set"};
  table.header.insert(table.header.end(), inputs.begin(), inputs.end());
  table.header.insert(
      table.header.end(),
      {"runs", "extinct runs", "P(extinction within " + horizon_words(horizon) + ")",
       "Wilson 95% interval, low", "Wilson 95% interval, high"});
  for (std::size_t s = 0; s < sets.size(); ++s) {
    std::vector<std::string> row{std::to_string(s + 1)};
    if (s < set_inputs.size()) row.insert(row.end(), set_inputs[s].begin(), set_inputs[s].end());
    row.push_back(std::to_string(sets[s].runs));
    row.push_back(std::to_string(sets[s].extinct));
    const auto wilson = wilson_interval_95(sets[s].extinct, sets[s].runs);
    // The risk is divided out only when there is an interval; otherwise three dashes fill its
    // columns so that the row keeps its length.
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

// Call it once per table, after its rows are in place: each call appends the headings, the cells
// and the note again. Row s takes criteria[s], so the rows must still be in the order of the sets.
void add_criterion_columns(ReportTable& table,
                           const std::vector<std::optional<CriterionMeasures>>& criteria) {
  for (const Measure measure :
       {Measure::kGenerationLength, Measure::kExtinction3g, Measure::kExtinction5g,
        Measure::kExtinction100y, Measure::kCriterionE, Measure::kCriterionERange})
    table.header.push_back(column_heading(measure_column(measure)));
  // Covers two kinds of absence with the same dash: no proportion at all, and a proportion without
  // a share.
  const auto share = [](const std::optional<Proportion>& p) {
    return p && p->share ? fixed(*p->share, 4) : "-";
  };
  for (std::size_t s = 0; s < table.rows.size(); ++s) {
    const std::optional<CriterionMeasures> m = s < criteria.size() ? criteria[s] : std::nullopt;
    std::vector<std::string>& row = table.rows[s];
    if (!m) {
      // The 6 is the number of measures in the header list above, and the filled row below must
      // give its values in that list's order.
      row.insert(row.end(), 6, "-");
      continue;
    }
    row.push_back(m->generation_length ? fixed(*m->generation_length, 2) : "-");
    row.insert(row.end(), {share(m->p_3g), share(m->p_5g), share(m->p_100y),
                           m->category.value_or("-"), m->category_range.value_or("-")});
  }
  const std::string note =
      "The criterion on extinction risk: CR with P(extinction) at least 0.5 within max(10, 3 G) "
      "years, EN with 0.2 within max(20, 5 G), VU with 0.1 within 100; the range is the "
      "categories of the Wilson intervals' low and high ends.";
  // A note already on the table is kept and this one follows it after a space.
  table.note = table.note.empty() ? note : table.note + " " + note;
}

ReportTable ranking_table(const std::vector<SensitivityRow>& rows,
                          const std::vector<MeasureTies>& ties) {
  ReportTable table;
  table.caption = "The ranking of the varied parameters";
  table.header = {"parameter", "measure", "PRCC", "p-value", "rank", "tied share"};
  for (const SensitivityRow& row : rows) {
    // The tied share belongs to a measure, not to a parameter, so the rows of one measure repeat
    // it. It stays empty, shown as a dash, when `ties` has no entry for the measure.
    std::optional<double> tied;
    for (const MeasureTies& measure : ties)
      if (measure.measure == row.measure) tied = measure.share();
    // Rows keep the order they came in; they are not sorted by rank here. Correlation, p-value and
    // rank are tested one by one, so a row may show some of them and dashes for the rest.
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
