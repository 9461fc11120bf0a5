#pragma once

// The forces' parameters, each described once and grouped by force, beside the nine of
// batch/parameter_table.h but apart from them: the nine's table makes the window, the study's
// columns and the replay commands, which stay as they are while every force is off. The commands'
// options and help are made from this table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "scenario/scenario_settings.h"
#include "scenario/year_set.h"

namespace zentrel {

enum class ScenarioParameter : int {
  EV_SMAX,
  EV_RMAX,
  EV_CORRELATION,
  CATASTROPHE_P,
  CATASTROPHE_S,
  CATASTROPHE_R,
  HARVEST_YEARS,
  HARVEST_FEMALES,
  HARVEST_MALES,
  SUPPLEMENT_YEARS,
  SUPPLEMENT_FEMALES,
  SUPPLEMENT_MALES,
  SUPPLEMENT_AGE,
};

// How a text is read, and what it may be.
enum class ScenarioKind {
  kDeviation,    // a real, 0 or more, below the largest the mean allows
  kCorrelation,  // a real from -1 to 1
  kProbability,  // a real from 0 to 1
  kFactor,       // a real, 0 or more
  kYears,        // a year list such as 10-50/5, or "none"
  kCount,        // a whole number, 0 or more
  kAge,          // a whole number from 0 to kMostSupplementAge
};

// Animals older than MAX_AGE die at the next SURVIVAL; the bound only keeps ages far from
// overflowing while a run ages them.
inline constexpr int kMostSupplementAge = 1000;

// The field of the settings a parameter sets: a real, a whole number or a year list, as its kind
// says (checked below), so that a parameter without a field of its own does not compile.
using ScenarioField = std::variant<double ScenarioSettings::*, int32_t ScenarioSettings::*,
                                   YearSet ScenarioSettings::*>;

struct ScenarioParameterDescription {
  ScenarioParameter parameter;
  std::string_view force;   // the force it belongs to, by its name (scenario/force.h)
  std::string_view option;  // the long option, without "--"
  std::string_view column;  // the column of the tables and design files, the JSON key
  ScenarioKind kind;
  std::string_view off_text;  // the default, at which the parameter changes nothing
  std::string_view value;     // the value's name in the help
  std::string_view unit;      // empty for a pure number
  std::string_view help;      // the meaning, in the commands' help
  ScenarioField field;
};

// In the order of the year: variation, catastrophes, harvest, supplementation.
inline constexpr auto kScenario = std::to_array<ScenarioParameterDescription>({
    {ScenarioParameter::EV_SMAX, "variation", "ev-smax", "ev_smax", ScenarioKind::kDeviation, "0",
     "SD", "probability", "SD of a year's Smax (a Beta with mean Smax)",
     &ScenarioSettings::ev_smax},
    {ScenarioParameter::EV_RMAX, "variation", "ev-rmax", "ev_rmax", ScenarioKind::kDeviation, "0",
     "SD", "probability", "SD of a year's Rmax (a Beta with mean Rmax)",
     &ScenarioSettings::ev_rmax},
    {ScenarioParameter::EV_CORRELATION, "variation", "ev-correlation", "ev_correlation",
     ScenarioKind::kCorrelation, "0", "RHO", "", "correlation of a year's Smax and Rmax (-1 to 1)",
     &ScenarioSettings::ev_correlation},
    {ScenarioParameter::CATASTROPHE_P, "catastrophe", "catastrophe-p", "catastrophe_p",
     ScenarioKind::kProbability, "0", "P", "probability", "probability of a catastrophe in a year",
     &ScenarioSettings::catastrophe_p},
    {ScenarioParameter::CATASTROPHE_S, "catastrophe", "catastrophe-s", "catastrophe_s",
     ScenarioKind::kFactor, "1", "F", "", "factor of survival in a catastrophe year",
     &ScenarioSettings::catastrophe_s},
    {ScenarioParameter::CATASTROPHE_R, "catastrophe", "catastrophe-r", "catastrophe_r",
     ScenarioKind::kFactor, "1", "F", "", "factor of reproduction in a catastrophe year",
     &ScenarioSettings::catastrophe_r},
    {ScenarioParameter::HARVEST_YEARS, "harvest", "harvest-years", "harvest_years",
     ScenarioKind::kYears, "none", "YEARS", "years",
     "harvest years: 20, 10-30, 10-50/5 or a comma list", &ScenarioSettings::harvest_years},
    {ScenarioParameter::HARVEST_FEMALES, "harvest", "harvest-females", "harvest_females",
     ScenarioKind::kCount, "0", "N", "animals", "mature females taken in each harvest year",
     &ScenarioSettings::harvest_females},
    {ScenarioParameter::HARVEST_MALES, "harvest", "harvest-males", "harvest_males",
     ScenarioKind::kCount, "0", "N", "animals", "mature males taken in each harvest year",
     &ScenarioSettings::harvest_males},
    {ScenarioParameter::SUPPLEMENT_YEARS, "supplement", "supplement-years", "supplement_years",
     ScenarioKind::kYears, "none", "YEARS", "years",
     "years of supplementation, written as harvest years", &ScenarioSettings::supplement_years},
    {ScenarioParameter::SUPPLEMENT_FEMALES, "supplement", "supplement-females",
     "supplement_females", ScenarioKind::kCount, "0", "N", "animals",
     "females added in each, after the harvest", &ScenarioSettings::supplement_females},
    {ScenarioParameter::SUPPLEMENT_MALES, "supplement", "supplement-males", "supplement_males",
     ScenarioKind::kCount, "0", "N", "animals", "males added in each",
     &ScenarioSettings::supplement_males},
    {ScenarioParameter::SUPPLEMENT_AGE, "supplement", "supplement-age", "supplement_age",
     ScenarioKind::kAge, "3", "A", "years", "age of the animals added (mature from 3)",
     &ScenarioSettings::supplement_age},
});

inline constexpr std::size_t kScenarioParameterCount = kScenario.size();

// Whether each parameter's field is of the kind its texts are read as.
constexpr bool field_fits_kind(const ScenarioParameterDescription& parameter) {
  switch (parameter.kind) {
    case ScenarioKind::kYears:
      return std::holds_alternative<YearSet ScenarioSettings::*>(parameter.field);
    case ScenarioKind::kCount:
    case ScenarioKind::kAge:
      return std::holds_alternative<int32_t ScenarioSettings::*>(parameter.field);
    case ScenarioKind::kDeviation:
    case ScenarioKind::kCorrelation:
    case ScenarioKind::kProbability:
    case ScenarioKind::kFactor:
      return std::holds_alternative<double ScenarioSettings::*>(parameter.field);
  }
  return false;
}

static_assert([] {
  for (const ScenarioParameterDescription& parameter : kScenario)
    if (!field_fits_kind(parameter)) return false;
  return true;
}());

// Whether no two parameters set one field.
static_assert([] {
  for (std::size_t i = 0; i < kScenario.size(); ++i)
    for (std::size_t j = i + 1; j < kScenario.size(); ++j)
      if (kScenario[i].field == kScenario[j].field) return false;
  return true;
}());

}  // namespace zentrel
