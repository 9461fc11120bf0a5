/*
 * Builds a study's table rows as ordered lists of named fields and turns a finished row into CSV
 * or JSON text. batch_row and pooled_row run the same helpers in the same sequence, and each
 * helper pushes its fields at the end, so the order of the calls is the order of the columns. The
 * measure helpers choose their columns by the plan and push a field even when its value is
 * missing, which keeps the rows of one plan under one header. The status field goes in before the
 * steps that append notes to it.
 */
#include "study_output/table_rows.h"

#include <array>

#include "batch/parameter_table.h"
#include "study/run_value_measures.h"
#include "study_output/comparison_fields.h"
#include "text/json_text.h"
#include "text/json_writer.h"

namespace zentrel {

namespace {

// A missing value stays missing instead of becoming 0, so the field is written empty or null. A
// value that is not finite passes through here as text and is taken out later by blank_non_finite.
std::optional<std::string> number(std::optional<double> value) {
  if (!value) return std::nullopt;
  return json_number(*value);
}

std::string integer(int64_t value) {
  return std::to_string(value);
}

// Sets count from 1, hence the - 1 into plan.sets. Whatever is pushed here for a batch must also
// be counted in batch_identity_fields, or the identity part of the row would end at the wrong
// column.
void add_texts(TableRow& row, const StudyPlan& plan, int64_t set) {
  const ParameterTexts& texts = plan.sets[static_cast<std::size_t>(set - 1)];
  for (const InputDescription& parameter : kParameters)
    row.push_back({std::string(parameter.column), texts[*parameter.parameter], false});
  if (const ScenarioTexts* scenario = plan.scenario_of_set(set))
    for (std::size_t i = 0; i < kScenario.size(); ++i)
      if (shows_scenario_column(plan, i))
        row.push_back({std::string(kScenario[i].column), (*scenario)[i], false});
  // The horizon, kept apart from the scenario, where some set has another than the default; it
  // comes last of the inputs, as its row does.
  if (!plan.set_years.empty())
    row.push_back(
        {std::string(kScenario[kYearsIndex].column), integer(plan.years_of_set(set)), false});
}

Field measure_field(const MeasureTable& t, Measure measure, std::optional<std::string> value) {
  return {t.column(measure), std::move(value)};
}

// The scenario's measures when some set has a scenario; the projection's when the plan has it.
void add_scenario_measures(TableRow& row, const MeasureTable& t, const StudyPlan& plan,
                           const ScenarioMeasures& m) {
  // The plan, not this set's values, decides which force columns show, so a set without a value
  // for one gets an empty field and not a shorter row.
  if (plan.has_scenario()) {
    for (const MeasureDescription& force : t.force_entries())
      if (shows_force_measure(plan, static_cast<std::size_t>(force.force_slot)))
        row.push_back({std::string(force.column),
                       number(m.force_values[static_cast<std::size_t>(force.force_slot)])});
  }
  if (!plan.projection) return;
  row.push_back(measure_field(t, Measure::kRStochastic, number(m.r_stochastic)));
  row.push_back(measure_field(t, Measure::kRStochasticSd, number(m.r_stochastic_sd)));
  const ProjectionFigures* projection = m.projection ? &*m.projection : nullptr;
  for (const auto& [measure, value] : projection_values(projection))
    row.push_back(measure_field(t, measure, number(value)));
  // Pushed after the projection's values and not beside the other two stochastic rates; moving it
  // would move its column in every table.
  row.push_back(measure_field(t, Measure::kRStochasticLate, number(m.r_stochastic_late)));
}

// Both bounds are pushed even without an interval, because leaving them out would shift the later
// values under the wrong headers.
void add_interval(TableRow& row, const MeasureTable& t, Measure measure,
                  std::optional<int> threshold, const std::optional<Interval>& interval) {
  row.push_back({t.interval_column(measure, "_low", threshold),
                 interval ? number(interval->low) : std::nullopt});
  row.push_back({t.interval_column(measure, "_high", threshold),
                 interval ? number(interval->high) : std::nullopt});
}

void add_proportion(TableRow& row, const MeasureTable& t, Measure measure,
                    std::optional<int> threshold, const Proportion& p) {
  row.push_back({t.column(measure, threshold), number(p.share)});
  add_interval(row, t, measure, threshold, p.interval_95);
}

// Three fields either way: the mean, then its low and high bounds, all empty when there is no
// mean.
void add_mean(TableRow& row, const MeasureTable& t, Measure measure,
              const std::optional<MeanAndSpread>& m) {
  row.push_back(measure_field(t, measure, m ? number(m->mean) : std::nullopt));
  if (m)
    add_interval(row, t, measure, std::nullopt, m->interval_95);
  else
    add_interval(row, t, measure, std::nullopt, std::nullopt);
}

// Genetics' means at the horizon, where its columns show.
void add_run_values(TableRow& row, const MeasureTable& t, const StudyPlan& plan,
                    const ScenarioMeasures& m) {
  if (!shows_run_values(plan)) return;
  for (std::size_t k = 0; k < kRunValueCount; ++k)
    add_mean(row, t, kRunValueMeasures[k], m.run_values[k]);
}

// Paired by index with kFinalQuantiles and the set's final_quantiles, so the order must match
// theirs. The size follows kFinalQuantiles, but the entries do not: a quantile added there needs
// its measure added here, since the language fills missing entries with zero without an error.
constexpr std::array<Measure, kFinalQuantiles.size()> kFinalQuantileMeasures{
    Measure::kFinalQ05, Measure::kFinalQ25, Measure::kFinalQ50, Measure::kFinalQ75,
    Measure::kFinalQ95};
// In the order of the quantiles array in curve_rows, which is read with the same index.
constexpr std::array<Measure, 5> kYearQuantileMeasures{
    Measure::kYearQ05, Measure::kYearQ25, Measure::kYearQ50, Measure::kYearQ75, Measure::kYearQ95};

void add_measures(TableRow& row, const MeasureTable& t, const StudyPlan& plan,
                  const std::string& status, const SetMeasures& m) {
  // add_criterion and blank_non_finite look this field up by its name to append their notes, so it
  // must be in the row before either runs and must keep that name.
  row.push_back({"status", status, false});
  row.push_back(measure_field(t, Measure::kRuns, integer(m.runs)));
  row.push_back(measure_field(t, Measure::kExtinctRuns, integer(m.extinction.count)));
  add_proportion(row, t, Measure::kExtinction, std::nullopt, m.extinction);
  // The integer is wrapped in an optional so that both branches have one type; a missing median
  // stays an empty field and does not become year 0.
  row.push_back(measure_field(t, Measure::kMedianTimeToExtinction,
                              m.median_time_to_extinction
                                  ? std::optional(integer(*m.median_time_to_extinction))
                                  : std::nullopt));
  row.push_back(measure_field(t, Measure::kYearsToExtinctionMean,
                              number(m.years_to_extinction_mean_if_extinct)));
  row.push_back(measure_field(t, Measure::kYearsToExtinctionMedian,
                              number(m.years_to_extinction_median_if_extinct)));
  // The set's results are read by the threshold's index, so m.quasi_extinction needs an entry for
  // each of the plan's thresholds, in the same order.
  for (std::size_t q = 0; q < plan.quasi_thresholds.size(); ++q)
    add_proportion(row, t, Measure::kQuasiExtinction, plan.quasi_thresholds[q],
                   m.quasi_extinction[q]);
  add_mean(row, t, Measure::kMinimumAbundance, m.minimum_abundance);
  row.push_back(measure_field(t, Measure::kFinalMean,
                              m.final_size ? number(m.final_size->mean) : std::nullopt));
  row.push_back(
      measure_field(t, Measure::kFinalSd, m.final_size ? number(m.final_size->sd) : std::nullopt));
  for (std::size_t k = 0; k < kFinalQuantiles.size(); ++k)
    row.push_back(measure_field(t, kFinalQuantileMeasures[k], number(m.final_quantiles[k])));
}

// The criterion's columns, after all others, when the plan asks for them; a column left empty
// for a reason has the reason in the row's status.
void add_criterion(TableRow& row, const MeasureTable& t, const StudyPlan& plan,
                   const std::optional<CriterionMeasures>& criterion) {
  if (!plan.criterion.wanted()) return;
  // When the plan wants the criterion but this row has no measures for it, a default object stands
  // in, so the columns are still pushed.
  const CriterionMeasures m = criterion.value_or(CriterionMeasures{});
  row.push_back(measure_field(t, Measure::kGenerationLength, number(m.generation_length)));
  const auto add_risk = [&](Measure measure, const std::optional<Proportion>& p) {
    add_proportion(row, t, measure, std::nullopt, p.value_or(Proportion{}));
  };
  add_risk(Measure::kExtinction3g, m.p_3g);
  add_risk(Measure::kExtinction5g, m.p_5g);
  add_risk(Measure::kExtinction100y, m.p_100y);
  row.push_back({t.column(Measure::kCriterionE), m.category, false});
  row.push_back({t.column(Measure::kCriterionERange), m.category_range, false});
  if (m.note.empty()) return;
  // The note goes behind what the status already says: "ok" with the note "x" becomes "ok;
  // criterion: x".
  for (Field& field : row)
    if (field.name == "status" && field.value) *field.value += "; criterion: " + m.note;
}

// Each sex after the last year, after every older measure but the criterion's.
void add_final_sexes(TableRow& row, const MeasureTable& t, const SetMeasures& m) {
  row.push_back(
      measure_field(t, Measure::kFinalFemales, number(mean_per_run(m.final_females, m.runs))));
  row.push_back(
      measure_field(t, Measure::kFinalMales, number(mean_per_run(m.final_males, m.runs))));
}

// RFC 4180: a field with a comma, quote or line end is quoted, its quotes doubled.
std::string csv_field(const std::string& text) {
  // For example, the text a "b", c is written as "a ""b"", c", while a text without any of these
  // characters goes out unchanged.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// A measure that is not finite has no value in either table (JSON has no text for it); the
// row's status names it, so that an empty field is not read as nothing to measure.
void blank_non_finite(TableRow& row) {
  std::string note;
  for (Field& field : row) {
    // Texts are passed over, the status among them, and so are fields that are already empty:
    // those had nothing to measure and get no note.
    if (!field.number || !field.value) continue;
    const std::string& text = *field.value;
    // A finite number's text has a digit first, after a minus sign if there is one. For "-3.5" the
    // check looks at '3' and keeps the value; for "-inf" it looks at 'i' and blanks it.
    const std::size_t digit = text.starts_with('-') ? 1 : 0;
    if (text.size() > digit && text[digit] >= '0' && text[digit] <= '9') continue;
    note += "; " + field.name + " not finite";
    field.value.reset();
  }
  if (note.empty()) return;
  // The names are gathered first and appended in one go, so two such fields give "ok; a not
  // finite; b not finite".
  for (Field& field : row)
    if (field.name == "status" && field.value) *field.value += note;
}

}  // namespace

std::string batch_status(const SetBatchResult& result) {
  return result.error ? *result.error : "ok";
}

TableRow batch_row(const BatchRecord& record, const StudyPlan& plan, const MeasureTable& t) {
  // These three fields are the 3 that batch_identity_fields starts from; a field added here has to
  // be counted there too.
  TableRow row{{"set", integer(record.set)},
               {"replicate", integer(record.replicate)},
               {"seed", integer(record.seed)}};
  add_texts(row, plan, record.set);
  add_measures(row, t, plan, batch_status(record.result), record.measures);
  add_scenario_measures(row, t, plan, record.scenario);
  add_final_sexes(row, t, record.measures);
  add_run_values(row, t, plan, record.scenario);
  add_criterion(row, t, plan, record.scenario.criterion);
  // Sees only the fields already in the row, so a new group of measures belongs above this call.
  // It also follows add_criterion, so a criterion note stands before the names of non-finite
  // fields in the status.
  blank_non_finite(row);
  if (plan.baseline > 0) add_comparison(row, std::nullopt);  // filled in by BaselineRows
  return row;
}

// Repeats the choices of add_texts without building a row: each shown scenario column counts 1,
// and the horizon one more when the plan has set_years. Two scenario columns and a horizon give 3
// + kParameterCount + 3.
std::size_t batch_identity_fields(const StudyPlan& plan) {
  std::size_t shown = 0;
  for (std::size_t i = 0; i < kScenario.size(); ++i) shown += shows_scenario_column(plan, i);
  if (!plan.set_years.empty()) ++shown;
  return 3 + kParameterCount + shown;
}

TableRow pooled_row(int64_t set, const StudyPlan& plan, const std::string& status,
                    const SetMeasures& measures, const ScenarioMeasures& scenario,
                    const MeasureTable& t) {
  // Two leading fields against the three of a batch's row, as a pooled row has no single replicate
  // or seed; batch_identity_fields therefore does not fit this row.
  TableRow row{{"set", integer(set)}, {"replicates", integer(plan.replicates)}};
  add_texts(row, plan, set);
  add_measures(row, t, plan, status, measures);
  add_scenario_measures(row, t, plan, scenario);
  add_final_sexes(row, t, measures);
  add_run_values(row, t, plan, scenario);
  add_criterion(row, t, plan, scenario.criterion);
  blank_non_finite(row);
  if (plan.baseline > 0) add_comparison(row, std::nullopt);
  return row;
}

std::vector<TableRow> curve_rows(const BatchRecord& record, const StudyPlan& plan,
                                 const MeasureTable& t) {
  std::vector<TableRow> rows;
  // The index in record.curves is the year itself, so the curves must start at year 0 without
  // gaps. A record without curves gives no rows.
  for (std::size_t y = 0; y < record.curves.size(); ++y) {
    const YearCurve& c = record.curves[y];
    TableRow row{{"set", integer(record.set)},
                 {"replicate", integer(record.replicate)},
                 {"seed", integer(record.seed)},
                 {"year", integer(static_cast<int64_t>(y))},
                 measure_field(t, Measure::kYearMean, number(c.mean))};
    const std::array<std::optional<double>, 5> quantiles{c.q05, c.q25, c.q50, c.q75, c.q95};
    for (std::size_t k = 0; k < quantiles.size(); ++k)
      row.push_back(measure_field(t, kYearQuantileMeasures[k], number(quantiles[k])));
    add_proportion(row, t, Measure::kExtinctBy, std::nullopt, c.extinct_by);
    // As in add_measures, each year needs an entry in quasi_extinct_by for every threshold of the
    // plan.
    for (std::size_t q = 0; q < plan.quasi_thresholds.size(); ++q)
      add_proportion(row, t, Measure::kQuasiExtinctBy, plan.quasi_thresholds[q],
                     c.quasi_extinct_by[q]);
    // Genetics' yearly means, where its columns show: blank in a year no run is alive.
    if (shows_run_values(plan)) {
      row.push_back(measure_field(t, Measure::kYearGeneDiversity, number(c.gene_diversity)));
      row.push_back(measure_field(t, Measure::kYearInbreeding, number(c.inbreeding)));
      row.push_back(measure_field(t, Measure::kYearAlleles, number(c.alleles)));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string csv_header(const TableRow& row) {
  std::string line;
  // Names go in without csv_field, so a column's name must not hold a comma, a quote or a line
  // end.
  for (const Field& field : row) line += (line.empty() ? "" : ",") + field.name;
  return line + "\n";
}

std::string csv_line(const TableRow& row) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) {
    // The comma goes by position, not by whether the line is still empty as in csv_header: a first
    // field without a value leaves the line empty, and its comma must still be written to keep the
    // columns in place.
    if (i > 0) line += ',';
    if (row[i].value) line += csv_field(*row[i].value);
  }
  return line + "\n";
}

std::string json_object(const TableRow& row) {
  JsonWriter json;
  json.begin_object();
  // A number's text goes to the writer as it stands, so that its digits are the same as in the
  // CSV; a missing value is null whether the field is a number or a text.
  for (const Field& field : row) {
    json.key(field.name);
    if (!field.value)
      json.null();
    else if (field.number)
      json.number(*field.value);
    else
      json.string(*field.value);
  }
  json.end_object();
  return json.text();
}

}  // namespace zentrel
