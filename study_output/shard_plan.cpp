/*
 * Turns a study description into the JSON object held in a shard file's header, and builds the
 * description again from that object. Reading goes in a fixed order: the sets come first, since
 * the scenarios, the horizons and the hypercube's columns are each checked against their number.
 * The seed is not part of the object; the caller passes it in from the header's own field. Faults
 * are thrown as plain exceptions without a file name, and read_shard_header turns them into a
 * StudyInputError that names the place.
 */
#include "study_output/shard_plan.h"

#include <stdexcept>

#include "study_output/shard_json.h"

namespace zentrel {

namespace {

using nlohmann::json;

json parameter_json(const ParameterTexts& texts) {
  return json(std::vector<std::string>(texts.begin(), texts.end()));
}

// The count is checked before the copy because std::copy writes into a fixed-size array without
// looking at its end.
ParameterTexts read_parameters(const json& value) {
  const auto texts = value.get<std::vector<std::string>>();
  if (texts.size() != ParameterTexts::size()) throw std::invalid_argument("not nine texts");
  ParameterTexts read;
  std::copy(texts.begin(), texts.end(), read.begin());
  return read;
}

ScenarioTexts read_scenario(const json& value) {
  const auto texts = value.get<std::vector<std::string>>();
  ScenarioTexts read;
  if (texts.size() != read.size()) throw std::invalid_argument("not the scenario's texts");
  std::copy(texts.begin(), texts.end(), read.begin());
  return read;
}

// Writes only the drawn inputs and their columns. The texts of the sets are left out, since they
// already stand in the plan and read_draws takes them from there. The two arrays run in parallel:
// column i of values belongs to input i.
json draws_json(const std::optional<LhsSets>& lhs) {
  if (!lhs) return nullptr;
  json inputs = json::array();
  for (const StudyInput* input : lhs->varied) inputs.push_back(std::string(input->option));
  json values = json::array();
  for (const std::vector<double>& column : lhs->values) {
    json texts = json::array();
    for (const double value : column) texts.push_back(double_text(value));
    values.push_back(std::move(texts));
  }
  return {{"inputs", inputs}, {"values", values}};
}

// The plan must already hold its sets and scenarios, because they are copied into the result and
// fix the length of each column. With two inputs and 100 sets, values must be two arrays of 100
// texts; any other shape throws. A null gives no hypercube.
std::optional<LhsSets> read_draws(const json& value, const StudyPlan& plan) {
  if (value.is_null()) return std::nullopt;
  LhsSets lhs;
  lhs.sets = {plan.sets, plan.scenarios};
  for (const json& option : value.at("inputs")) {
    const StudyInput* input = find_study_input(option.get_ref<const std::string&>());
    // Finding an input is not enough: its option must equal the text in the file, the same
    // spelling draws_json writes.
    if (input == nullptr || input->option != option.get_ref<const std::string&>())
      throw std::invalid_argument("not an input's option");
    lhs.varied.push_back(input);
  }
  const json& values = value.at("values");
  if (!values.is_array() || values.size() != lhs.varied.size())
    throw std::invalid_argument("not a column per input");
  for (const json& column : values) {
    if (!column.is_array() || column.size() != plan.sets.size())
      throw std::invalid_argument("not a value per set");
    std::vector<double>& read = lhs.values.emplace_back();
    for (const json& text : column)
      read.push_back(read_double_text(text.get_ref<const std::string&>()));
  }
  return lhs;
}

json optional_text(const std::optional<std::string>& text) {
  return text ? json(*text) : json(nullptr);
}

}  // namespace

// The keys set_years and criterion may be missing, so read_description looks them up with find; it
// reads the others with at, which throws when one is absent. A key added here without a matching
// default there would make older objects unreadable.
json description_json(const StudyDescription& description) {
  const StudyPlan& plan = description.design.plan;
  json sets = json::array();
  for (const ParameterTexts& texts : plan.sets) sets.push_back(parameter_json(texts));
  json description_object = {
      {"sets", sets},
      {"scenarios", plan.scenarios},
      {"projection_columns", plan.projection},
      {"replicates", plan.replicates},
      {"quasi_thresholds", plan.quasi_thresholds},
      {"hypercube", draws_json(description.design.lhs)},
      {"option_values", parameter_json(description.values)},
      {"option_scenario", description.scenario},
      {"design_file", optional_text(description.design_file)},
      {"max_agents", description.max_agents ? json(*description.max_agents) : json(nullptr)}};
  // Only when some set has another horizon, so that a shard of the default one is as before.
  if (!plan.set_years.empty()) description_object["set_years"] = plan.set_years;
  // Only when wanted, so that a shard of a study without it is written as it always was.
  if (plan.criterion.wanted())
    description_object["criterion"] = {
        {"generation_length", plan.criterion.generation_length
                                  ? json(*plan.criterion.generation_length)
                                  : json(nullptr)}};
  return description_object;
}

StudyDescription read_description(const json& value, uint64_t seed) {
  StudyDescription description;
  StudyPlan& plan = description.design.plan;
  for (const json& texts : value.at("sets")) plan.sets.push_back(read_parameters(texts));
  std::vector<ScenarioTexts> scenarios;
  for (const json& texts : value.at("scenarios")) scenarios.push_back(read_scenario(texts));
  set_scenarios(plan, std::move(scenarios));
  // A plan may have no scenarios at all, but if it has some there must be one per set, as the two
  // lists are matched by position.
  if (!plan.scenarios.empty() && plan.scenarios.size() != plan.sets.size())
    throw std::invalid_argument("not a scenario per set");
  // Without the key set_years stays empty, which description_json in turn leaves out. When the key
  // is there, each horizon must lie from 1 to kMostYears, and there must be one for each set.
  if (const auto years = value.find("set_years"); years != value.end()) {
    for (const json& y : *years)
      if (const int32_t read = plan.set_years.emplace_back(whole<int32_t>(y));
          read < 1 || read > kMostYears)
        throw std::invalid_argument("a horizon out of range");
    if (plan.set_years.size() != plan.sets.size())
      throw std::invalid_argument("not a horizon per set");
  }
  plan.projection = value.at("projection_columns").get<bool>();
  plan.replicates = whole<int32_t>(value.at("replicates"));
  if (plan.replicates < 1) throw std::invalid_argument("no replicate");
  plan.seed = seed;
  // Drops whatever thresholds a new plan starts with, so that only those of the file count, even
  // when its list is empty.
  plan.quasi_thresholds.clear();
  for (const json& threshold : value.at("quasi_thresholds"))
    if (plan.quasi_thresholds.emplace_back(whole<int32_t>(threshold)) < 1)
      throw std::invalid_argument("a threshold below 1");
  // The key's presence alone marks the criterion as asked for. A null generation_length leaves
  // that figure unset, which plan_digest records as "projection" rather than as a number.
  if (const auto criterion = value.find("criterion"); criterion != value.end()) {
    plan.criterion.asked = true;
    if (const json& g = criterion->at("generation_length"); !g.is_null())
      plan.criterion.generation_length = g.get<double>();
  }
  // Has to come after the sets and scenarios are in the plan, as read_draws copies both.
  description.design.lhs = read_draws(value.at("hypercube"), plan);
  description.values = read_parameters(value.at("option_values"));
  description.scenario = read_scenario(value.at("option_scenario"));
  if (const json& design = value.at("design_file"); !design.is_null())
    description.design_file = design.get<std::string>();
  // Null means no limit was given and leaves max_agents empty; a number must be at least 1, so 0
  // is refused rather than read as no limit.
  if (const json& budget = value.at("max_agents"); !budget.is_null())
    if (*(description.max_agents = whole<int64_t>(budget)) < 1)
      throw std::invalid_argument("no agent");
  return description;
}

}  // namespace zentrel
