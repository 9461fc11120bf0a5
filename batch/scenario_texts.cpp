/*
 * Turns the texts of scenario options into the fields of a ScenarioSettings and writes those
 * fields back as text. The kind in a parameter's table row picks the reader and the range check,
 * and the selectors real_of, whole_of and years_of find the field, for reading and writing alike.
 * A problem travels back as a message in an optional, with null for success. Checking has two
 * stages: each text is first judged alone, then scenario_refusal holds the finished settings
 * against the nine's values, because a deviation's upper limit depends on its mean.
 */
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
  // Bad text shows either as a non-zero error position or as a FloatingPointError; both become
  // null here, so the caller has one failure to report.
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
  // Without this test an empty text would pass the loop untouched and read as 0.
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Tested after each digit, so the value is at most 2147483647 before the next multiplication
    // and the 64-bit arithmetic cannot overflow. 2147483648 is refused at its tenth digit, while
    // leading zeros do no harm: 007 gives 7.
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

// Settings is deduced as const or not, so the same selector gives the reader a writable reference
// and scenario_value a read-only one. The default stands for CATASTROPHE_R but would also take a
// parameter that is no real, so callers must sort by kind first.
template <class Settings>
auto& real_of(Settings& s, ScenarioParameter parameter) {
  switch (parameter) {
    case ScenarioParameter::EV_SMAX:
      return s.ev_smax;
    case ScenarioParameter::EV_RMAX:
      return s.ev_rmax;
    case ScenarioParameter::EV_CORRELATION:
      return s.ev_correlation;
    case ScenarioParameter::CATASTROPHE_P:
      return s.catastrophe_p;
    case ScenarioParameter::CATASTROPHE_S:
      return s.catastrophe_s;
    default:
      return s.catastrophe_r;
  }
}

// Works as real_of does, for the counts and the age. The default stands for SUPPLEMENT_AGE, so a
// parameter of another kind must not come here.
template <class Settings>
auto& whole_of(Settings& s, ScenarioParameter parameter) {
  switch (parameter) {
    case ScenarioParameter::HARVEST_FEMALES:
      return s.harvest_females;
    case ScenarioParameter::HARVEST_MALES:
      return s.harvest_males;
    case ScenarioParameter::SUPPLEMENT_FEMALES:
      return s.supplement_females;
    case ScenarioParameter::SUPPLEMENT_MALES:
      return s.supplement_males;
    default:
      return s.supplement_age;
  }
}

// Whatever is not HARVEST_YEARS gets the supplement years, so only the two year lists may be
// passed.
template <class Settings>
auto& years_of(Settings& s, ScenarioParameter parameter) {
  return parameter == ScenarioParameter::HARVEST_YEARS ? s.harvest_years : s.supplement_years;
}

// The word none is taken before the parser sees it, and scenario_value writes an empty set the
// same way, so that text reads back. When parsing fails, `years` keeps its old value.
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

// A leading minus is tested first to give its own message; read_whole would refuse it merely as a
// non-digit. This also refuses -0. `largest` narrows the range further: for the age, 1001 reads as
// a whole number but is still refused. On failure `value` is untouched.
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

}  // namespace

std::optional<std::string> read_scenario_text(ScenarioSettings& settings,
                                              const ScenarioParameterDescription& parameter,
                                              std::string_view text) {
  const std::string option = "--" + std::string(parameter.option);
  // Year lists and whole numbers are finished in this switch; the four real kinds fall through to
  // the shared reading below.
  switch (parameter.kind) {
    case ScenarioKind::kYears:
      return read_years(years_of(settings, parameter.parameter), option, text);
    case ScenarioKind::kCount:
      return read_whole_text(whole_of(settings, parameter.parameter), option, text,
                             std::numeric_limits<int32_t>::max());
    case ScenarioKind::kAge:
      return read_whole_text(whole_of(settings, parameter.parameter), option, text,
                             kMostSupplementAge);
    default:
      break;
  }
  const auto value = read_real(text);
  if (!value) return option + " needs a number, not " + quoted(text);
  switch (parameter.kind) {
    // The negated comparison would also catch a NaN, which a plain test for less than 0 would let
    // through. The parameter's own mean is not known here, so 0.5 stands in for it.
    case ScenarioKind::kDeviation:
      // The limit the mean sets is checked once all the texts are read.
      if (!(*value >= 0.0)) return check_beta_sd(option, 0.5, *value);
      break;
    case ScenarioKind::kCorrelation:
      if (auto problem = check_correlation(option, *value)) return problem;
      break;
    case ScenarioKind::kProbability:
      if (auto problem = check_probability(option, *value)) return problem;
      break;
    // Only kFactor arrives here, as the year and whole-number kinds have already returned.
    default:
      if (auto problem = check_factor(option, *value)) return problem;
      break;
  }
  // Stored only after the checks, so a refused value leaves the field as it was.
  real_of(settings, parameter.parameter) = *value;
  return std::nullopt;
}

ScenarioValue scenario_value(const ScenarioSettings& settings, ScenarioParameter parameter) {
  const ScenarioSettings& s = settings;
  switch (parameter) {
    case ScenarioParameter::HARVEST_YEARS:
    case ScenarioParameter::SUPPLEMENT_YEARS: {
      const YearSet& years = years_of(s, parameter);
      // The false tells the caller that this text is not a JSON number and has to be written as a
      // string.
      return {years.empty() ? "none" : years.text(), false};
    }
    case ScenarioParameter::HARVEST_FEMALES:
    case ScenarioParameter::HARVEST_MALES:
    case ScenarioParameter::SUPPLEMENT_FEMALES:
    case ScenarioParameter::SUPPLEMENT_MALES:
    case ScenarioParameter::SUPPLEMENT_AGE:
      return {json_number(int64_t{whole_of(s, parameter)}), true};
    default:
      return {json_number(real_of(s, parameter)), true};
  }
}

// Reads the nine into a scratch SimulationState, so no state of a batch is touched; of what is
// read, only SURV_PROB and REP_PROB are used. A scenario that is off returns before the nine are
// read at all.
std::optional<std::string> scenario_refusal(const ScenarioSettings& settings,
                                            const ParameterTexts& texts) {
  if (settings.is_off()) return std::nullopt;
  SimulationState simulation;
  int32_t n_sim = 0;
  try {
    read_parameters(simulation, n_sim, texts);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return scenario_problem(settings, simulation.SURV_PROB, simulation.REP_PROB);
}

ScenarioTexts off_scenario_texts() {
  ScenarioTexts texts;
  for (const ScenarioParameterDescription& parameter : kScenario)
    texts[scenario_index(parameter.parameter)] = std::string(parameter.off_text);
  return texts;
}

// Compares spelling, not value: 0.0 for ev-smax counts as given although it reads as the same
// number as its off text 0.
bool scenario_given(const ScenarioTexts& texts) {
  return texts != off_scenario_texts();
}

std::optional<std::string> read_scenario_texts(ScenarioSettings& settings,
                                               const ScenarioTexts& texts) {
  // Resetting first keeps values of an earlier set from surviving. After a message the settings
  // are only partly filled: rows before the failing one are stored and the later ones are at their
  // defaults.
  settings = ScenarioSettings{};
  for (const ScenarioParameterDescription& parameter : kScenario)
    if (auto problem =
            read_scenario_text(settings, parameter, texts[scenario_index(parameter.parameter)]))
      return problem;
  return std::nullopt;
}

}  // namespace zentrel
