/*
 * Turns batch records, pooled measures and year curves into rows of named text fields, and rows
 * into CSV lines or JSON objects. The row builders put the fields that name the row first, then
 * call the add_ helpers in a fixed order. A measure that is missing still gets its field, without
 * a value, so columns do not shift with the results and a header made from a blank record fits.
 * Code that resumes a study reads these rows back, so the order of the first fields and the status
 * matters beyond this code.
 */
#include "study_output/table_rows.h"

#include "batch/parameter_table.h"
#include "text/json_text.h"
#include "text/json_writer.h"

namespace zentrel {

namespace {

// A missing value passes through as missing, so callers can hand over optional measures without
// testing them.
std::optional<std::string> number(std::optional<double> value) {
  if (!value) return std::nullopt;
  return json_number(*value);
}

// Made straight from the integer, so a large seed keeps all its digits, which a double could not
// promise.
std::string integer(int64_t value) {
  return std::to_string(value);
}

// The parameters go in as texts, not numbers, so JSON gets them as strings. The scenario pointer
// must be null exactly when plan.has_scenario() is false: batch_identity_fields() counts by the
// plan, and a mismatch would cut a row's identity at the wrong field.
void add_texts(TableRow& row, const ParameterTexts& texts, const ScenarioTexts* scenario) {
  for (const ParameterDescription& parameter : kParameters)
    row.push_back({std::string(parameter.column), texts[parameter.parameter], false});
  if (scenario == nullptr) return;
  for (const ScenarioParameterDescription& parameter : kScenario)
    row.push_back(
        {std::string(parameter.column), (*scenario)[scenario_index(parameter.parameter)], false});
}

// The scenario's measures when some set has a scenario; the projection's when the plan has it.
void add_scenario_measures(TableRow& row, const StudyPlan& plan, const ScenarioMeasures& m) {
  // The plan decides on these columns, not the measures, so a batch without such values still
  // fills its place in the row.
  if (plan.has_scenario()) {
    row.push_back({"catastrophe_year_share", number(m.catastrophe_year_share)});
    row.push_back({"harvest_shortfall_mean", number(m.harvest_shortfall_mean)});
  }
  if (!plan.projection) return;
  row.push_back({"r_stochastic", number(m.r_stochastic)});
  row.push_back({"r_stochastic_sd", number(m.r_stochastic_sd)});
  // A pointer, not a copy: g++ 12 cannot follow a copied optional's payload.
  const DeterministicGrowth* growth =
      m.projection && m.projection->growth ? &*m.projection->growth : nullptr;
  // The four growth fields are empty together when there is no growth result. The equilibrium
  // below depends on the projection alone and can have a value without them.
  row.push_back({"det_lambda", growth ? number(growth->lambda) : std::nullopt});
  row.push_back({"det_r", growth ? number(growth->r) : std::nullopt});
  row.push_back({"det_r0", growth ? number(growth->r0) : std::nullopt});
  row.push_back({"det_generation_time", growth ? number(growth->generation_time) : std::nullopt});
  row.push_back(
      {"det_n_equilibrium", m.projection ? number(m.projection->n_equilibrium) : std::nullopt});
}

void add_interval(TableRow& row, const std::string& name, const std::optional<Interval>& interval) {
  row.push_back({name + "_low", interval ? number(interval->low) : std::nullopt});
  row.push_back({name + "_high", interval ? number(interval->high) : std::nullopt});
}

// Gives three fields, for example p_extinct, p_extinct_low and p_extinct_high; the last two are
// empty when there is no interval.
void add_proportion(TableRow& row, const std::string& name, const Proportion& p) {
  row.push_back({name, number(p.share)});
  add_interval(row, name, p.interval_95);
}

// Adds the mean and both ends of its interval even when m is missing, so the row keeps its length.
void add_mean(TableRow& row, const std::string& name, const std::optional<MeanAndSpread>& m) {
  row.push_back({name + "_mean", m ? number(m->mean) : std::nullopt});
  if (m)
    add_interval(row, name, m->interval_95);
  else
    add_interval(row, name, std::nullopt);
}

void add_measures(TableRow& row, const StudyPlan& plan, const std::string& status,
                  const SetMeasures& m) {
  // The status must stay the first measure: a resume looks for it directly after the fields that
  // name the batch.
  row.push_back({"status", status, false});
  row.push_back({"runs", integer(m.runs)});
  row.push_back({"extinct_runs", integer(m.extinction.count)});
  add_proportion(row, "p_extinct", m.extinction);
  row.push_back({"median_time_to_extinction",
                 m.median_time_to_extinction ? std::optional(integer(*m.median_time_to_extinction))
                                             : std::nullopt});
  row.push_back(
      {"years_to_extinction_mean_if_extinct", number(m.years_to_extinction_mean_if_extinct)});
  row.push_back(
      {"years_to_extinction_median_if_extinct", number(m.years_to_extinction_median_if_extinct)});
  // Entry t of m.quasi_extinction belongs to threshold t, so the measures must come from the same
  // list of thresholds. A threshold of 50 gives quasi_50, quasi_50_low and quasi_50_high.
  for (std::size_t t = 0; t < plan.quasi_thresholds.size(); ++t)
    add_proportion(row, "quasi_" + integer(plan.quasi_thresholds[t]), m.quasi_extinction[t]);
  add_mean(row, "min_abundance", m.minimum_abundance);
  row.push_back({"final_mean", m.final_size ? number(m.final_size->mean) : std::nullopt});
  row.push_back({"final_sd", m.final_size ? number(m.final_size->sd) : std::nullopt});
  // The names are matched to kFinalQuantiles by position, so a quantile added or moved there needs
  // the same change here, or the loop would mislabel values or read past the names.
  static constexpr const char* kQuantileNames[] = {"final_q05", "final_q25", "final_q50",
                                                   "final_q75", "final_q95"};
  for (std::size_t k = 0; k < kFinalQuantiles.size(); ++k)
    row.push_back({kQuantileNames[k], number(m.final_quantiles[k])});
}

// RFC 4180: a field with a comma, quote or line end is quoted, its quotes doubled.
std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  // For example, the text a "b", c becomes "a ""b"", c".
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

std::string batch_status(const SetBatchResult& result) {
  return result.error ? *result.error : "ok";
}

// record.texts must be set, as it is dereferenced. The fields up to the parameters are those that
// batch_identity_fields() counts.
TableRow batch_row(const BatchRecord& record, const StudyPlan& plan) {
  TableRow row{{"set", integer(record.set)},
               {"replicate", integer(record.replicate)},
               {"seed", integer(record.seed)}};
  add_texts(row, *record.texts, plan.scenario_of_set(record.set));
  add_measures(row, plan, batch_status(record.result), record.measures);
  add_scenario_measures(row, plan, record.scenario);
  return row;
}

std::size_t batch_identity_fields(const StudyPlan& plan) {
  // The 3 stands for set, replicate and seed. With nine parameters and no scenario the result is
  // 12; a field added at the start of batch_row() must be counted here too.
  return 3 + kParameterCount + (plan.has_scenario() ? kScenarioParameterCount : 0);
}

TableRow pooled_row(int64_t set, const StudyPlan& plan, const std::string& status,
                    const SetMeasures& measures, const ScenarioMeasures& scenario) {
  TableRow row{{"set", integer(set)}, {"replicates", integer(plan.replicates)}};
  // Sets are numbered from 1 and the vector from 0, so set must be at least 1.
  add_texts(row, plan.sets[set - 1], plan.scenario_of_set(set));
  add_measures(row, plan, status, measures);
  add_scenario_measures(row, plan, scenario);
  return row;
}

// The index in record.curves is the year, so the curves must start at year 0 and leave none out. A
// record without curves gives no rows.
std::vector<TableRow> curve_rows(const BatchRecord& record, const StudyPlan& plan) {
  std::vector<TableRow> rows;
  for (std::size_t y = 0; y < record.curves.size(); ++y) {
    const YearCurve& c = record.curves[y];
    TableRow row{{"set", integer(record.set)},   {"replicate", integer(record.replicate)},
                 {"seed", integer(record.seed)}, {"year", integer(static_cast<int64_t>(y))},
                 {"mean", number(c.mean)},       {"q05", number(c.q05)},
                 {"q25", number(c.q25)},         {"q50", number(c.q50)},
                 {"q75", number(c.q75)},         {"q95", number(c.q95)}};
    add_proportion(row, "p_extinct_by", c.extinct_by);
    for (std::size_t t = 0; t < plan.quasi_thresholds.size(); ++t)
      add_proportion(row, "quasi_" + integer(plan.quasi_thresholds[t]) + "_by",
                     c.quasi_extinct_by[t]);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Names are joined without quoting, so a name must not hold a comma, a quote or a line end.
std::string csv_header(const TableRow& row) {
  std::string line;
  for (const Field& field : row) line += (line.empty() ? "" : ",") + field.name;
  return line + "\n";
}

std::string csv_line(const TableRow& row) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) {
    // The comma depends on the position, not on whether the line is still empty, so that a missing
    // first value keeps its place. The values 1, none and 3 give 1,,3.
    if (i > 0) line += ',';
    if (row[i].value) line += csv_field(*row[i].value);
  }
  return line + "\n";
}

// Numbers are handed on as the text already in the field, so JSON and CSV show the same digits.
// The object has no line end of its own; a caller that writes one per line adds it.
std::string json_object(const TableRow& row) {
  JsonWriter json;
  json.begin_object();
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
