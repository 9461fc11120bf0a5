#include "cli/scenario_summary.h"

#include <vector>

#include "batch/scenario_table.h"
#include "batch/scenario_texts.h"
#include "text/json_text.h"

namespace zentrel {

namespace {

std::optional<std::string> number(std::optional<double> value) {
  if (!value) return std::nullopt;
  return json_number(*value);
}

// The share of the scenario's years with a catastrophe; none without a year.
std::optional<std::string> catastrophe_share(const ScenarioTally& tally) {
  if (tally.years == 0) return std::nullopt;
  return json_number(
      static_cast<double>(static_cast<long double>(tally.catastrophe_years) / tally.years));
}

// The animals per completed run that a harvest could not take; none without a run.
std::optional<std::string> mean_shortfall(const BatchReport& report) {
  if (report.tally.runs == 0) return std::nullopt;
  return json_number(static_cast<double>(
      static_cast<long double>(report.scenario_tally.harvest_shortfall) / report.tally.runs));
}

struct Figure {
  const char* key;
  std::optional<std::string> value;
};

// The projection's figures and the runs' growth rate, in their order.
std::vector<Figure> projection_figures(const BatchReport& report) {
  const ProjectionFigures& p = *report.projection;
  const auto growth = [&p](auto member) -> std::optional<std::string> {
    if (!p.growth) return std::nullopt;
    return member(*p.growth);
  };
  return {
      {"det_lambda", growth([](const DeterministicGrowth& g) { return json_number(g.lambda); })},
      {"det_r", growth([](const DeterministicGrowth& g) { return number(g.r); })},
      {"det_r0", growth([](const DeterministicGrowth& g) { return json_number(g.r0); })},
      {"det_generation_time",
       growth([](const DeterministicGrowth& g) { return number(g.generation_time); })},
      {"det_n_equilibrium", number(p.n_equilibrium)},
      {"r_stochastic", number(report.growth.mean())},
      {"r_stochastic_sd", number(report.growth.sd())},
  };
}

}  // namespace

void write_scenario_text(std::FILE* out, const BatchReport& report) {
  const auto line = [out](const std::string& label, const std::string& value) {
    std::fprintf(out, "%-25s %s\n", label.c_str(), value.c_str());
  };
  if (report.scenario != nullptr) {
    for (const ScenarioParameterDescription& parameter : kScenario)
      line(std::string(parameter.option),
           scenario_value(*report.scenario, parameter.parameter).text);
    line("catastrophe year share", catastrophe_share(report.scenario_tally).value_or("none"));
    line("mean harvest shortfall", mean_shortfall(report).value_or("none"));
  }
  if (report.projection)
    for (const Figure& figure : projection_figures(report))
      line(figure.key, figure.value.value_or("none"));
}

void write_scenario_json(JsonWriter& json, const BatchReport& report) {
  if (report.scenario != nullptr) {
    json.key("scenario");
    json.begin_object();
    for (const ScenarioParameterDescription& parameter : kScenario) {
      json.key(std::string(parameter.column));
      const ScenarioValue value = scenario_value(*report.scenario, parameter.parameter);
      if (value.is_number)
        json.number(value.text);
      else if (value.text == "none")
        json.null();
      else
        json.string(value.text);
    }
    json.key("catastrophe_year_share");
    json.number_or_null(catastrophe_share(report.scenario_tally));
    json.key("harvest_shortfall_mean");
    json.number_or_null(mean_shortfall(report));
    json.end_object();
  }
  if (report.projection) {
    json.key("projection");
    json.begin_object();
    for (const Figure& figure : projection_figures(report)) {
      json.key(figure.key);
      json.number_or_null(figure.value);
    }
    json.end_object();
  }
}

}  // namespace zentrel
