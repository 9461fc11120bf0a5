/*
 * Turns a BatchReport into the closing summary, either as lines of label and value or as one JSON
 * object. Both forms draw on the same helpers for the parameters, the means and the extinction
 * estimate, and both end with the scenario's and the criterion's sections, which are written
 * elsewhere. A figure that cannot be given travels as an empty optional and becomes a word in the
 * text and null in the JSON. The order of the statements is the order of the output.
 */
#include "study_output/batch_summary.h"

#include <cstdio>

#include "batch/parameter_table.h"
#include "stats/statistics.h"
#include "study/measure_columns.h"
#include "study/measures.h"
#include "study_output/batch_summary_criterion.h"
#include "study_output/batch_summary_scenario.h"
#include "text/json_text.h"
#include "text/json_writer.h"
#include "text/number_text.h"
#include "text/printable_text.h"

namespace zentrel {

namespace {

// The parameter's value as the batch read it, or none if the batch stopped before it.
std::optional<std::string> parameter_value(const BatchReport& report, Parameter parameter) {
  // With parameters_read at 3, a parameter whose index is 3 or more counts as not read, whatever
  // its field holds. The test also comes before the state is used, so a report with a null state
  // must have parameters_read at 0.
  if (static_cast<int>(text_index(parameter)) >= report.parameters_read) return std::nullopt;
  const SimulationState& s = report.state->simulation;
  // There is no default label, so a compiler that checks switches over enums can point out a
  // Parameter without a case. The return after the switch serves a value outside the enum.
  switch (parameter) {
    case Parameter::N_INI:
      return json_number(int64_t{s.N_INI});
    case Parameter::REP_PROB:
      return json_number(s.REP_PROB);
    case Parameter::SURV_PROB:
      return json_number(s.SURV_PROB);
    case Parameter::MAX_AGE:
      return json_number(int64_t{s.MAX_AGE});
    case Parameter::N_SIM:
      // The number of runs belongs to the batch's own state, not to the simulation inside it.
      return json_number(int64_t{report.state->N_SIM});
    case Parameter::ALPHAS:
      return json_number(s.ALPHAS);
    case Parameter::BETAS:
      return json_number(s.BETAS);
    case Parameter::ALPHAR:
      return json_number(s.ALPHAR);
    case Parameter::BETAR:
      return json_number(s.BETAR);
  }
  return std::nullopt;
}

std::optional<double> mean_final_size(const RunTally& tally) {
  // No completed run means no mean, which also keeps the division from a zero divisor.
  if (tally.runs == 0) return std::nullopt;
  // The sum is widened before the division, so a sum of 7 over 2 runs gives 3.5; only the quotient
  // is narrowed to double.
  return static_cast<double>(static_cast<long double>(tally.final_size_sum) / tally.runs);
}

int horizon_of(const BatchReport& report) {
  // A report without a state still needs a year for its label and its "years" member, so it takes
  // MAX_YEARS.
  return report.state != nullptr ? report.state->simulation.years : MAX_YEARS;
}

std::string four_decimals(std::optional<double> value) {
  if (!value) return "none";
  char line[64];
  std::snprintf(line, sizeof line, "%.4f", *value);
  return line;
}

std::string status_text(const BatchReport& report, const std::string& signal_name) {
  // An error takes precedence: a batch with both an error and a signal is reported as ended by the
  // error. json_status() keeps the same order.
  if (report.error) return "ended by error: " + *report.error;
  if (report.interrupted_by != 0) return "interrupted by " + signal_name;
  return "completed";
}

// Just a word, for programs to compare: the error's message has a member of its own, and the
// signal is not named in the JSON.
std::string json_status(const BatchReport& report) {
  if (report.error) return "error";
  return report.interrupted_by != 0 ? "interrupted" : "completed";
}

}  // namespace

std::optional<std::string> extinction_estimate_text(const RunTally& tally) {
  if (tally.runs == 0) return std::nullopt;
  // The cast comes before the division, so 1 extinct run of 4 gives 0.25 and not a whole number.
  return FORMAT_FIXED(static_cast<long double>(tally.extinct_runs) / tally.runs, 3, 2);
}

std::string summary_text(const BatchReport& report, const std::string& signal_name) {
  std::string text = summary_line("status", status_text(report, signal_name));
  text += summary_line("seed", std::to_string(report.seed));
  // Each parameter gets a line even when the batch stopped before it, so the set of lines does not
  // depend on where the batch ended.
  for (const InputDescription& parameter : kParameters)
    text += summary_line(std::string(parameter.option),
                         parameter_value(report, *parameter.parameter).value_or("not read"));
  text += summary_line(measure_table().summary_label(Measure::kRuns),
                       std::to_string(report.tally.runs));
  text += summary_line(measure_table().summary_label(Measure::kExtinctRuns),
                       std::to_string(report.tally.extinct_runs));
  text +=
      summary_line("extinction estimate", extinction_estimate_text(report.tally).value_or("none"));
  // Stays "none" when no interval can be given for these runs.
  std::string interval = "none";
  if (const auto wilson = wilson_interval_95(report.tally.extinct_runs, report.tally.runs)) {
    char line[64];
    std::snprintf(line, sizeof line, "%.4f to %.4f", wilson->low, wilson->high);
    interval = line;
  }
  text += summary_line("wilson 95% interval", interval);
  const int years = horizon_of(report);
  // The label carries the horizon: with 50 years it reads "mean size after year 50".
  text += summary_line("mean size after year " + std::to_string(years),
                       four_decimals(mean_final_size(report.tally)));
  // The mean size's share of each sex, beside it.
  text +=
      summary_line(measure_table().summary_label(Measure::kFinalFemales),
                   four_decimals(mean_per_run(report.tally.final_female_sum, report.tally.runs)));
  text += summary_line(measure_table().summary_label(Measure::kFinalMales),
                       four_decimals(mean_per_run(report.tally.final_male_sum, report.tally.runs)));
  text += summary_line("results file", printable_text(report.results_file));
  text += summary_line("draws", std::to_string(report.draws));

  // Both functions return an empty string when the report lacks their section, so nothing needs
  // testing here.
  return text + scenario_summary_text(report) + criterion_summary_text(report);
}

std::string summary_json(const BatchReport& report) {
  JsonWriter json;
  json.begin_object(JsonWriter::Layout::kLines);
  // From here to "years" each key is written whatever the batch's outcome, and is followed by
  // exactly one value, null where there is none. A reader can thus rely on these members even
  // after an error.
  json.key("status");
  json.string(json_status(report));
  json.key("error");
  if (report.error)
    json.string(*report.error);
  else
    json.null();
  json.key("seed");
  json.number(json_number(int64_t{report.seed}));
  json.key("parameters");
  json.begin_object();
  for (const InputDescription& parameter : kParameters) {
    // Keys are the column names of the parameters, where the text summary uses their option names.
    json.key(std::string(parameter.column));
    json.number_or_null(parameter_value(report, *parameter.parameter));
  }
  json.end_object();
  json.key(measure_column(Measure::kRuns));
  json.number(json_number(report.tally.runs));
  json.key(measure_column(Measure::kExtinctRuns));
  json.number(json_number(report.tally.extinct_runs));
  json.key("extinction_estimate");
  // Written as a string, which keeps the digits just as the text summary shows them.
  if (const auto estimate = extinction_estimate_text(report.tally))
    json.string(*estimate);
  else
    json.null();
  // The estimate as a number at full precision: the text above is rounded to two decimals, as
  // the window shows it, too coarse to set beside its interval.
  json.key("extinction_probability");
  // The test guards the division: with no runs the probability is null, as the estimate above is.
  if (report.tally.runs > 0)
    json.number(json_number(static_cast<double>(report.tally.extinct_runs) /
                            static_cast<double>(report.tally.runs)));
  else
    json.null();
  json.key("wilson_95");
  if (const auto wilson = wilson_interval_95(report.tally.extinct_runs, report.tally.runs)) {
    json.begin_object();
    json.key("low");
    json.number(json_number(wilson->low));
    json.key("high");
    json.number(json_number(wilson->high));
    json.end_object();
  } else {
    json.null();
  }
  json.key("mean_final_size");
  const auto mean = mean_final_size(report.tally);
  json.number_or_null(mean ? std::optional(json_number(*mean)) : std::nullopt);
  for (const Measure measure : {Measure::kFinalFemales, Measure::kFinalMales}) {
    const RunTally& t = report.tally;
    // Whatever is not kFinalFemales reads the male sum, so another measure in the loop's list
    // needs its own choice here.
    const auto value = mean_per_run(
        measure == Measure::kFinalFemales ? t.final_female_sum : t.final_male_sum, t.runs);
    json.key(measure_column(measure));
    json.number_or_null(value ? std::optional(json_number(*value)) : std::nullopt);
  }
  json.key("results_file");
  // The name goes to the writer as it is, while the text summary passes it through printable_text
  // first.
  json.string(report.results_file);
  json.key("draws");
  json.number(json_number(static_cast<int64_t>(report.draws)));
  json.key("years");
  json.number(json_number(int64_t{horizon_of(report)}));

  // Both calls add members to the object still open here, so they must come before end_object();
  // they add nothing when the report lacks their section.
  add_scenario_summary_json(json, report);
  add_criterion_summary_json(json, report);
  json.end_object();
  return json.text() + "\n";
}

}  // namespace zentrel
