#include "batch/scenario_texts.h"

#include <limits>

#include "base/errors.h"
#include "batch/parameters.h"
#include "scenario/catastrophe.h"
#include "scenario/year_variation.h"
#include "text/input_excerpt.h"
#include "text/json_text.h"
#include "text/number_text.h"

namespace zentrel {

namespace {

std::string quoted(std::string_view text) {
  return "\"" + shortened_text(std::string(text)) + "\"";
}

// A real as the batch reads the nine's texts, but the whole text or nothing.
std::optional<double> read_real(std::string_view text) {
  try {
    const ParsedReal parsed = PARSE_REAL(text);
    if (parsed.error_position != 0) return std::nullopt;
    return STORE_REAL(parsed.value);
  } catch (const FloatingPointError&) {
    return std::nullopt;
  }
}

// Plain decimal digits, up to the largest 32-bit integer.
std::optional<int32_t> read_whole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

std::optional<std::string> read_years(YearSet& years, const std::string& option,
                                      std::string_view text) {
  if (text == "none") {
    years = YearSet();
    return std::nullopt;
  }
  auto parsed = parse_year_set(text);
  if (const auto* error = std::get_if<YearSetError>(&parsed))
    return option + " " + quoted(text) + ": " + error->message + " (at character " +
           std::to_string(error->column) + ")";
  years = std::get<YearSet>(parsed);
  return std::nullopt;
}

std::optional<std::string> read_whole_text(int32_t& value, const std::string& option,
                                           std::string_view text, int32_t largest) {
  if (!text.empty() && text.front() == '-')
    return option + " cannot be negative, not " + quoted(text);
  const auto whole = read_whole(text);
  if (!whole || *whole > largest)
    return option + " needs a whole number from 0 to " + std::to_string(largest) + ", not " +
           quoted(text);
  value = *whole;
  return std::nullopt;
}

// "none", read as 0, or a whole number from 1.
std::optional<std::string> read_ceiling(int32_t& value, const std::string& option,
                                        std::string_view text) {
  if (text == "none") {
    value = 0;
    return std::nullopt;
  }
  const auto whole = text.empty() || text.front() == '-' ? std::nullopt : read_whole(text);
  if (!whole || *whole < 1)
    return option + " needs a whole number from 1 to " +
           std::to_string(std::numeric_limits<int32_t>::max()) + ", or none, not " + quoted(text);
  value = *whole;
  return std::nullopt;
}

// A whole number of years from 1 to kMostYears.
std::optional<std::string> read_horizon(int32_t& value, const std::string& option,
                                        std::string_view text) {
  const auto whole = text.empty() || text.front() == '-' ? std::nullopt : read_whole(text);
  if (!whole || *whole < 1 || *whole > kMostYears)
    return option + " needs a whole number of years from 1 to " + std::to_string(kMostYears) +
           ", not " + quoted(text);
  value = *whole;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> read_scenario_text(ScenarioSettings& settings,
                                              const InputDescription& parameter,
                                              std::string_view text) {
  const std::string option = "--" + std::string(parameter.option);
  // The table's kinds and fields agree (scenario/force_inputs.h checks it), so each get finds its
  // field.
  switch (parameter.kind) {
    case TextKind::kWhole:
    case TextKind::kReal:
      return option + " is one of the nine, read by the batch";
    case TextKind::kYears:
      return read_years(settings.*std::get<YearSet ScenarioSettings::*>(parameter.field), option,
                        text);
    case TextKind::kCount:
      return read_whole_text(settings.*std::get<int32_t ScenarioSettings::*>(parameter.field),
                             option, text, std::numeric_limits<int32_t>::max());
    case TextKind::kAge:
      return read_whole_text(settings.*std::get<int32_t ScenarioSettings::*>(parameter.field),
                             option, text, kMostSupplementAge);
    case TextKind::kCeiling:
      return read_ceiling(settings.*std::get<int32_t ScenarioSettings::*>(parameter.field), option,
                          text);
    case TextKind::kHorizon:
      return read_horizon(settings.*std::get<int32_t ScenarioSettings::*>(parameter.field), option,
                          text);
    case TextKind::kDeviation:
    case TextKind::kCorrelation:
    case TextKind::kProbability:
    case TextKind::kFactor:
      break;
  }
  const auto value = read_real(text);
  if (!value) return option + " needs a number, not " + quoted(text);
  // The refusal shows the text as typed: 1.0000001 must not read as the allowed 1.
  const std::string typed = delimited_text(text);
  std::optional<std::string> problem;
  switch (parameter.kind) {
    case TextKind::kDeviation:
      // The limit the mean sets is checked once all the texts are read.
      if (!(*value >= 0.0)) problem = check_beta_sd(option, 0.5, *value, typed);
      break;
    case TextKind::kCorrelation:
      problem = check_correlation(option, *value, typed);
      break;
    case TextKind::kProbability:
      problem = check_probability(option, *value, typed);
      break;
    case TextKind::kFactor:
      problem = check_factor(option, *value, typed);
      break;
    case TextKind::kWhole:
    case TextKind::kReal:
    case TextKind::kYears:
    case TextKind::kCount:
    case TextKind::kAge:
    case TextKind::kCeiling:
    case TextKind::kHorizon:
      break;
  }
  if (problem) return problem;
  settings.*std::get<double ScenarioSettings::*>(parameter.field) = *value;
  return std::nullopt;
}

ScenarioValue scenario_value(const ScenarioSettings& settings, const InputDescription& parameter) {
  struct Value {
    const ScenarioSettings& s;
    bool ceiling;  // 0 is no ceiling
    ScenarioValue operator()(double ScenarioSettings::*field) const {
      return {json_number(s.*field), true};
    }
    ScenarioValue operator()(int32_t ScenarioSettings::*field) const {
      if (ceiling && s.*field == 0) return {"none", false};
      return {json_number(int64_t{s.*field}), true};
    }
    ScenarioValue operator()(YearSet ScenarioSettings::*field) const {
      const YearSet& years = s.*field;
      return {years.empty() ? "none" : years.text(), false};
    }
    // Only a force's parameter is asked for (its fields are the settings', checked by
    // scenario/force_inputs.h), so the simulation's fields give nothing.
    ScenarioValue operator()(int32_t SimulationState::*) const { return {"", false}; }
    ScenarioValue operator()(double SimulationState::*) const { return {"", false}; }
    ScenarioValue operator()(RunCount) const { return {"", false}; }
  };
  return std::visit(Value{settings, parameter.kind == TextKind::kCeiling}, parameter.field);
}

std::optional<std::string> scenario_refusal(const ScenarioSettings& settings,
                                            const ParameterTexts& texts) {
  if (auto problem = horizon_problem(settings)) return problem;
  if (settings.is_off()) return std::nullopt;
  SimulationState simulation;
  int32_t n_sim = 0;
  try {
    read_parameters(simulation, n_sim, texts);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return scenario_problem(settings, simulation.SURV_PROB, simulation.REP_PROB, simulation.MAX_AGE);
}

ScenarioTexts off_scenario_texts() {
  ScenarioTexts texts;
  for (std::size_t i = 0; i < kScenario.size(); ++i)
    texts[i] = std::string(kScenario[i].default_text);
  return texts;
}

bool scenario_given(const ScenarioTexts& texts) {
  return texts != off_scenario_texts();
}

std::optional<std::string> read_scenario_texts(ScenarioSettings& settings,
                                               const ScenarioTexts& texts) {
  settings = ScenarioSettings{};
  for (std::size_t i = 0; i < kScenario.size(); ++i)
    if (auto problem = read_scenario_text(settings, kScenario[i], texts[i])) return problem;
  return std::nullopt;
}

}  // namespace zentrel
