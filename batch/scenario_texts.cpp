/*
 * Converts the scenario between texts and settings and checks whether the settings can be used.
 * read_scenario_texts resets the settings and passes each text, in kScenario's order, to
 * read_scenario_text, which chooses a reader by the parameter's kind and stores through its field
 * pointer. scenario_value goes the other way, from a field to its text. scenario_refusal comes
 * after the reading, for limits that one text alone cannot show because they depend on the nine
 * parameters. In these readers and checks a returned string is the refusal's message and null
 * means success.
 */
#include "batch/scenario_texts.h"

#include <limits>

#include "base/errors.h"
#include "batch/birth_texts.h"
#include "batch/parameters.h"
#include "batch/rate_list_text.h"
#include "batch/real_text.h"
#include "batch/start_population.h"
#include "scenario/catastrophe.h"
#include "scenario/force.h"
#include "scenario/start_file.h"
#include "scenario/year_variation.h"
#include "text/input_excerpt.h"
#include "text/json_text.h"

namespace zentrel {

namespace {

std::string quoted(std::string_view text) {
  return "\"" + shortened_text(std::string(text)) + "\"";
}

// Plain decimal digits, up to the largest 32-bit integer.
std::optional<int32_t> read_whole(std::string_view text) {
  // Without this an empty text would pass the loop and read as 0.
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after every digit, so `value` stays small enough that the next multiplication by 10
    // cannot overflow 64 bits. 2147483647 passes; 2147483648 is refused at its last digit.
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

std::optional<std::string> read_years(YearSet& years, const std::string& option,
                                      std::string_view text) {
  // The word is handled before the parser and replaces any years set earlier with the empty set.
  if (text == "none") {
    years = YearSet();
    return std::nullopt;
  }
  auto parsed = parse_year_set(text);
  // The variant holds either an error or a set; `years` is assigned only in the second case.
  if (const auto* error = std::get_if<YearSetError>(&parsed))
    return option + " " + quoted(text) + ": " + error->message + " (at character " +
           std::to_string(error->column) + ")";
  years = std::get<YearSet>(parsed);
  return std::nullopt;
}

std::optional<std::string> read_whole_text(int32_t& value, const std::string& option,
                                           std::string_view text, int32_t largest) {
  // This only chooses a clearer message: read_whole would refuse the minus sign too.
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
    // 0 means no ceiling in the settings. A typed 0 is therefore refused below instead of quietly
    // lifting the ceiling.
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
  // read_whole accepts 0, so both ends of the range are tested here.
  if (!whole || *whole < 1 || *whole > kMostYears)
    return option + " needs a whole number of years from 1 to " + std::to_string(kMostYears) +
           ", not " + quoted(text);
  value = *whole;
  return std::nullopt;
}

// "yes" or 1, "no" or 0.
std::optional<std::string> read_switch(int32_t& value, const std::string& option,
                                       std::string_view text) {
  if (text != "yes" && text != "no" && text != "1" && text != "0")
    return option + " needs yes or no, not " + quoted(text);
  // Only 1 or 0 is stored, so a typed "1" is later written back as "yes".
  value = text == "yes" || text == "1" ? 1 : 0;
  return std::nullopt;
}

// "uniform", "stable", or a file's path, whose counts are read now: once per reading of the
// texts, before any batch runs.
std::optional<std::string> read_start_ages(StartAges& start, const std::string& option,
                                           std::string_view text) {
  if (text.empty()) return option + " needs uniform, stable or a file's name, not \"\"";
  // Built apart from `start`, so a file that is refused leaves the earlier start, text and counts
  // together, as it was.
  StartAges read;
  read.text = std::string(text);
  if (read.is_file()) {
    auto counts = read_start_file(option, read.text);
    if (const auto* problem = std::get_if<std::string>(&counts)) return *problem;
    read.counts = std::get<StartCounts>(std::move(counts));
  }
  start = std::move(read);
  return std::nullopt;
}

}  // namespace

// The first switch returns for every kind with a reader of its own; the four kinds of real fall
// out of it, share one reading, and are told apart again by the second switch for their ranges.
// For these four the field is written only after the range check has passed.
std::optional<std::string> read_scenario_text(ScenarioSettings& settings,
                                              const InputDescription& parameter,
                                              std::string_view text) {
  const std::string option = "--" + std::string(parameter.option);
  // The table's kinds and fields agree (scenario/force_inputs.h checks it), so each get finds its
  // field.
  switch (parameter.kind) {
    // The nine live in the simulation's state and the number of runs, so the settings have no
    // field to store them in.
    case TextKind::kWhole:
    case TextKind::kReal:
      return option + " is one of the nine, read by the batch";
    case TextKind::kYears:
      return read_years(settings.*std::get<YearSet ScenarioSettings::*>(parameter.field), option,
                        text);
    case TextKind::kRateList:
      return read_rate_list(
          settings.*std::get<std::vector<double> ScenarioSettings::*>(parameter.field), option,
          text);
    case TextKind::kCount:
      return read_whole_text(settings.*std::get<int32_t ScenarioSettings::*>(parameter.field),
                             option, text, std::numeric_limits<int32_t>::max());
    case TextKind::kAge:
      return read_whole_text(settings.*std::get<int32_t ScenarioSettings::*>(parameter.field),
                             option, text, kMostSupplementAge);
    case TextKind::kStartAges:
      return read_start_ages(settings.*std::get<StartAges ScenarioSettings::*>(parameter.field),
                             option, text);
    case TextKind::kCeiling:
      return read_ceiling(settings.*std::get<int32_t ScenarioSettings::*>(parameter.field), option,
                          text);
    case TextKind::kHorizon:
      return read_horizon(settings.*std::get<int32_t ScenarioSettings::*>(parameter.field), option,
                          text);
    case TextKind::kSwitch:
      return read_switch(settings.*std::get<int32_t ScenarioSettings::*>(parameter.field), option,
                         text);
    case TextKind::kLitter:
      return read_litter_text(settings.*std::get<LitterSizes ScenarioSettings::*>(parameter.field),
                              option, text);
    case TextKind::kMating:
      return read_mating_text(settings.*std::get<int32_t ScenarioSettings::*>(parameter.field),
                              option, text);
    case TextKind::kDeviation:
    case TextKind::kCorrelation:
    case TextKind::kProbability:
    case TextKind::kFactor:
      break;
  }
  const auto value = read_real_text(text);
  if (!value) return option + " needs a number, not " + quoted(text);
  // The refusal shows the text as typed: 1.0000001 must not read as the allowed 1.
  const std::string typed = delimited_text(text);
  std::optional<std::string> problem;
  switch (parameter.kind) {
    // The mean is not known yet, so 0.5 only fills the argument, and only a value that fails the
    // test gets there. Written as !(x >= 0.0), the test also catches a NaN, which x < 0.0 would
    // let through.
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
    // These have all returned above. Naming them instead of writing a default lets a compiler warn
    // when a new kind is left out.
    case TextKind::kWhole:
    case TextKind::kReal:
    case TextKind::kYears:
    case TextKind::kRateList:
    case TextKind::kCount:
    case TextKind::kAge:
    case TextKind::kCeiling:
    case TextKind::kHorizon:
    case TextKind::kSwitch:
    case TextKind::kLitter:
    case TextKind::kMating:
    case TextKind::kStartAges:
      break;
  }
  if (problem) return problem;
  // The four kinds that reach this line all have a double as their field.
  settings.*std::get<double ScenarioSettings::*>(parameter.field) = *value;
  return std::nullopt;
}

// The field's type picks the overload of Value, and the flag beside the text is true just for the
// texts json_number makes, not for words, lists and year sets.
ScenarioValue scenario_value(const ScenarioSettings& settings, const InputDescription& parameter) {
  struct Value {
    const ScenarioSettings& s;
    TextKind kind;
    bool force_acts;  // the parameter's force changes the years
    ScenarioValue operator()(double ScenarioSettings::*field) const {
      return {json_number(s.*field), true};
    }
    // Ceilings, matings, switches and plain counts share this type, so the kind has to tell them
    // apart.
    ScenarioValue operator()(int32_t ScenarioSettings::*field) const {
      // 0 is no ceiling, and any mating.
      if (kind == TextKind::kCeiling && s.*field == 0) return {"none", false};
      if (kind == TextKind::kMating) return {mating_text(s.*field), false};
      // A switch is on, as its force is, when another of the force's options turns it on.
      if (kind == TextKind::kSwitch) return {s.*field != 0 || force_acts ? "yes" : "no", false};
      return {json_number(int64_t{s.*field}), true};
    }
    ScenarioValue operator()(StartAges ScenarioSettings::*field) const {
      return {(s.*field).text, false};
    }
    ScenarioValue operator()(YearSet ScenarioSettings::*field) const {
      const YearSet& years = s.*field;
      // An empty set is written as the word read_years accepts, so the text can be read back.
      return {years.empty() ? "none" : years.text(), false};
    }
    ScenarioValue operator()(std::vector<double> ScenarioSettings::*field) const {
      return {rate_list_text(s.*field), false};
    }
    ScenarioValue operator()(LitterSizes ScenarioSettings::*field) const {
      return {litter_text(s.*field), false};
    }
    // Only a force's parameter is asked for (its fields are the settings', checked by
    // scenario/force_inputs.h), so the simulation's fields give nothing.
    ScenarioValue operator()(int32_t SimulationState::*) const { return {"", false}; }
    ScenarioValue operator()(double SimulationState::*) const { return {"", false}; }
    ScenarioValue operator()(RunCount) const { return {"", false}; }
  };
  const ForceModule* force = force_module(parameter.group);
  // A group without a force counts as not acting. The flag matters only to switches.
  const bool acts = force != nullptr && force->acts(settings);
  return std::visit(Value{settings, parameter.kind, acts}, parameter.field);
}

std::optional<std::string> scenario_refusal(const ScenarioSettings& settings,
                                            const ParameterTexts& texts) {
  // Comes before the test for an off scenario, so a horizon with a problem is refused even then.
  if (auto problem = horizon_problem(settings)) return problem;
  if (settings.is_off()) return std::nullopt;
  SimulationState simulation;
  int32_t n_sim = 0;
  try {
    read_parameters(simulation, n_sim, texts);
  } catch (const std::exception&) {
    // A real among the nine that is too large to store throws. Null then means only that the
    // scenario itself gives no refusal; it says nothing about the nine.
    return std::nullopt;
  }
  // A text among the nine that cannot be read has become 0 by now, and these checks work with that
  // 0.
  if (auto problem = scenario_problem(settings, simulation.SURV_PROB, simulation.REP_PROB,
                                      simulation.MAX_AGE, simulation.N_INI))
    return problem;
  // A stable start needs the projection's stable distribution.
  try {
    // Called only to see whether it throws; the table is discarded. A ModelError becomes the
    // refusal, while other exceptions pass to the caller.
    start_table(simulation, settings);
  } catch (const ModelError& error) {
    return error.what();
  }
  return std::nullopt;
}

ScenarioTexts off_scenario_texts() {
  ScenarioTexts texts;
  // Texts and kScenario share their positions: texts[i] belongs to kScenario[i] here and in
  // read_scenario_texts.
  for (std::size_t i = 0; i < kScenario.size(); ++i)
    texts[i] = std::string(kScenario[i].default_text);
  return texts;
}

bool scenario_given(const ScenarioTexts& texts) {
  // Compares spellings, not values, so a default typed in another form counts as given.
  return texts != off_scenario_texts();
}

std::optional<std::string> read_scenario_texts(ScenarioSettings& settings,
                                               const ScenarioTexts& texts) {
  // The previous settings are gone even if a text is refused: the parameters before it then hold
  // their new values and the later ones their defaults.
  settings = ScenarioSettings{};
  for (std::size_t i = 0; i < kScenario.size(); ++i)
    if (auto problem = read_scenario_text(settings, kScenario[i], texts[i])) return problem;
  return std::nullopt;
}

}  // namespace zentrel
