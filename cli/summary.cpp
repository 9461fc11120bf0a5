#include "cli/summary.h"

#include "batch/parameter_table.h"
#include "cli/scenario_summary.h"
#include "stats/statistics.h"
#include "system/interrupt_signals.h"
#include "text/json_text.h"
#include "text/json_writer.h"
#include "text/number_text.h"
#include "text/printable_text.h"

namespace zentrel {

namespace {

// The parameter's value as the batch read it, or none if the batch stopped before it.
std::optional<std::string> parameter_value(const BatchReport& report, Parameter parameter) {
  if (static_cast<int>(text_index(parameter)) >= report.parameters_read) return std::nullopt;
  const SimulationState& s = report.state->simulation;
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
  if (tally.runs == 0) return std::nullopt;
  return static_cast<double>(static_cast<long double>(tally.final_size_sum) / tally.runs);
}

std::string status_text(const BatchReport& report) {
  if (report.error) return "ended by error: " + *report.error;
  if (report.interrupted_by != 0)
    return std::string("interrupted by ") + interrupt_signal_name(report.interrupted_by);
  return "completed";
}

std::string json_status(const BatchReport& report) {
  if (report.error) return "error";
  return report.interrupted_by != 0 ? "interrupted" : "completed";
}

}  // namespace

std::optional<std::string> extinction_estimate_text(const RunTally& tally) {
  if (tally.runs == 0) return std::nullopt;
  return FORMAT_FIXED(static_cast<long double>(tally.extinct_runs) / tally.runs, 3, 2);
}

void write_text_summary(std::FILE* out, const BatchReport& report) {
  const auto line = [out](const char* label, const std::string& value) {
    std::fprintf(out, "%-25s %s\n", label, value.c_str());
  };
  line("status", status_text(report));
  line("seed", std::to_string(report.seed));
  for (const ParameterDescription& parameter : kParameters)
    line(std::string(parameter.option).c_str(),
         parameter_value(report, parameter.parameter).value_or("not read"));
  line("runs", std::to_string(report.tally.runs));
  line("extinct runs", std::to_string(report.tally.extinct_runs));
  line("extinction estimate", extinction_estimate_text(report.tally).value_or("none"));
  std::string interval = "none";
  if (const auto wilson = wilson_interval_95(report.tally.extinct_runs, report.tally.runs)) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f to %.4f", wilson->low, wilson->high);
    interval = text;
  }
  line("wilson 95% interval", interval);
  std::string mean = "none";
  if (const auto value = mean_final_size(report.tally)) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", *value);
    mean = text;
  }
  line("mean size after year 100", mean);
  line("results file", printable_text(report.results_file));
  line("draws", std::to_string(report.draws));
  write_scenario_text(out, report);
}

void write_json_summary(std::FILE* out, const BatchReport& report) {
  JsonWriter json;
  json.begin_object(JsonWriter::Layout::kLines);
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
  for (const ParameterDescription& parameter : kParameters) {
    json.key(std::string(parameter.column));
    json.number_or_null(parameter_value(report, parameter.parameter));
  }
  json.end_object();
  json.key("runs");
  json.number(json_number(report.tally.runs));
  json.key("extinct_runs");
  json.number(json_number(report.tally.extinct_runs));
  json.key("extinction_estimate");
  if (const auto estimate = extinction_estimate_text(report.tally))
    json.string(*estimate);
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
  json.key("results_file");
  json.string(report.results_file);
  json.key("draws");
  json.number(json_number(static_cast<int64_t>(report.draws)));
  write_scenario_json(json, report);
  json.end_object();
  std::fputs((json.text() + "\n").c_str(), out);
}

}  // namespace zentrel
