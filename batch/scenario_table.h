#pragma once

// The scenario's parameters, each described once, beside the nine of parameter_table.h but apart
// from them: the nine's table makes the window, the study's columns and the replay commands,
// which stay as they are while the scenario is off. The commands' options and help are made from
// this table.

#include <array>
#include <cstddef>
#include <string_view>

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

inline constexpr std::size_t kScenarioParameterCount = 13;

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

struct ScenarioParameterDescription {
  ScenarioParameter parameter;
  std::string_view option;  // the long option, without "--"
  std::string_view column;  // the column of the tables and design files, the JSON key
  ScenarioKind kind;
  std::string_view off_text;  // the default, at which the parameter changes nothing
  std::string_view value;     // the value's name in the help
  std::string_view unit;      // empty for a pure number
  std::string_view help;      // the meaning, in the commands' help
};

// In the order of the year: variation, catastrophes, harvest, supplementation.
inline constexpr std::array<ScenarioParameterDescription, kScenarioParameterCount> kScenario{{
    {ScenarioParameter::EV_SMAX, "ev-smax", "ev_smax", ScenarioKind::kDeviation, "0", "SD",
     "probability", "SD of a year's Smax (a Beta with mean Smax)"},
    {ScenarioParameter::EV_RMAX, "ev-rmax", "ev_rmax", ScenarioKind::kDeviation, "0", "SD",
     "probability", "SD of a year's Rmax (a Beta with mean Rmax)"},
    {ScenarioParameter::EV_CORRELATION, "ev-correlation", "ev_correlation",
     ScenarioKind::kCorrelation, "0", "RHO", "", "correlation of a year's Smax and Rmax (-1 to 1)"},
    {ScenarioParameter::CATASTROPHE_P, "catastrophe-p", "catastrophe_p", ScenarioKind::kProbability,
     "0", "P", "probability", "probability of a catastrophe in a year"},
    {ScenarioParameter::CATASTROPHE_S, "catastrophe-s", "catastrophe_s", ScenarioKind::kFactor, "1",
     "F", "", "factor of survival in a catastrophe year"},
    {ScenarioParameter::CATASTROPHE_R, "catastrophe-r", "catastrophe_r", ScenarioKind::kFactor, "1",
     "F", "", "factor of reproduction in a catastrophe year"},
    {ScenarioParameter::HARVEST_YEARS, "harvest-years", "harvest_years", ScenarioKind::kYears,
     "none", "YEARS", "years", "harvest years: 20, 10-30, 10-50/5 or a comma list"},
    {ScenarioParameter::HARVEST_FEMALES, "harvest-females", "harvest_females", ScenarioKind::kCount,
     "0", "N", "animals", "mature females taken in each harvest year"},
    {ScenarioParameter::HARVEST_MALES, "harvest-males", "harvest_males", ScenarioKind::kCount, "0",
     "N", "animals", "mature males taken in each harvest year"},
    {ScenarioParameter::SUPPLEMENT_YEARS, "supplement-years", "supplement_years",
     ScenarioKind::kYears, "none", "YEARS", "years",
     "years of supplementation, written as harvest years"},
    {ScenarioParameter::SUPPLEMENT_FEMALES, "supplement-females", "supplement_females",
     ScenarioKind::kCount, "0", "N", "animals", "females added in each, after the harvest"},
    {ScenarioParameter::SUPPLEMENT_MALES, "supplement-males", "supplement_males",
     ScenarioKind::kCount, "0", "N", "animals", "males added in each"},
    {ScenarioParameter::SUPPLEMENT_AGE, "supplement-age", "supplement_age", ScenarioKind::kAge, "3",
     "A", "years", "age of the animals added (mature from 3)"},
}};

}  // namespace zentrel
