#pragma once

// What a user types, one entry per input: the nine parameters of the window's boxes and every
// force's parameters share this shape, and batch/input_table.h holds them all in one table. The
// field an entry sets is a member pointer, so an entry without a field of its own, or with a field
// its texts cannot fill, does not compile (the tables' static_asserts below).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "model/simulation_state.h"
#include "scenario/scenario_settings.h"
#include "scenario/year_set.h"

namespace zentrel {

// A parameter of the nine, by the box its text is typed into: Edit1 to Edit9, the order in which
// the batch reads the texts.
enum class Parameter : int {
  N_INI,
  REP_PROB,
  SURV_PROB,
  MAX_AGE,
  N_SIM,
  ALPHAS,
  BETAS,
  ALPHAR,
  BETAR,
};

// How a text is read, and what it may be: its limits.
enum class TextKind {
  kWhole,        // one of the nine: a 32-bit integer as the window reads it
  kReal,         // one of the nine: a real as the window reads it
  kDeviation,    // a real, 0 or more, below the largest the mean allows
  kCorrelation,  // a real from -1 to 1
  kProbability,  // a real from 0 to 1
  kFactor,       // a real, 0 or more
  kYears,        // a year list such as 10-50/5, or "none"
  kRateList,     // probabilities by age such as 0.5,0.8,0.9 (the last for every older age), or ""
  kCount,        // a whole number from 0 to the largest 32-bit integer
  kAge,          // a whole number from 0 to kMostSupplementAge
  kCeiling,      // a whole number from 1 to the largest 32-bit integer, or "none" (0: no ceiling)
  kHorizon,      // a whole number from 1 to kMostYears
  kSwitch,       // "yes" or "no", or 1 or 0; its option takes no value and stands for "yes"
  kLitter,       // litter sizes with their probabilities, such as 1:0.6,2:0.3,3:0.1
  kMating,       // "any" (0), or polygyny:H with H from 1: litters a breeding male sires
  kStartAges,    // "uniform", "stable" or the path of a starting population's file
};

// Animals older than MAX_AGE die at the next SURVIVAL; the bound only keeps ages far from
// overflowing while a run ages them.
inline constexpr int kMostSupplementAge = 1000;

// The number of runs of a batch, which the batch's state keeps beside the simulation (N_SIM).
struct RunCount {
  constexpr bool operator==(const RunCount&) const = default;
};

// What an entry's text sets: a field of the simulation, the runs, or a field of a force.
using InputField =
    std::variant<int32_t SimulationState::*, double SimulationState::*, RunCount,
                 double ScenarioSettings::*, int32_t ScenarioSettings::*,
                 YearSet ScenarioSettings::*, std::vector<double> ScenarioSettings::*,
                 LitterSizes ScenarioSettings::*, StartAges ScenarioSettings::*>;

struct InputDescription {
  std::string_view group;   // "population" for the nine, else the force it belongs to
  std::string_view option;  // the long option, without "--"
  std::string_view column;  // the column of the tables and design files, the JSON key
  TextKind kind;
  // The window's initial text for the nine; a force's off text, at which it changes nothing.
  std::string_view default_text;
  std::string_view unit;  // empty for a pure number
  std::string_view help;  // the meaning, in the commands' help
  InputField field;
  std::string_view value = "";  // a force's value in the help ("SD"); the nine's is the command's
  // The nine only:
  std::optional<Parameter> parameter = std::nullopt;  // its box
  std::string_view name = "";                         // the model's name, N_INI
  std::string_view axis_title = "";                   // a chart axis that shows it
  std::string_view label = "";                        // the window's label beside its box

  constexpr bool whole() const {
    return kind == TextKind::kWhole || kind == TextKind::kCount || kind == TextKind::kAge ||
           kind == TextKind::kCeiling || kind == TextKind::kHorizon || kind == TextKind::kSwitch;
  }
};

// Whether an entry's field is of the kind its texts are read as.
constexpr bool field_fits_kind(const InputDescription& input) {
  switch (input.kind) {
    case TextKind::kWhole:
      return std::holds_alternative<int32_t SimulationState::*>(input.field) ||
             std::holds_alternative<RunCount>(input.field);
    case TextKind::kReal:
      return std::holds_alternative<double SimulationState::*>(input.field);
    case TextKind::kYears:
      return std::holds_alternative<YearSet ScenarioSettings::*>(input.field);
    case TextKind::kRateList:
      return std::holds_alternative<std::vector<double> ScenarioSettings::*>(input.field);
    case TextKind::kLitter:
      return std::holds_alternative<LitterSizes ScenarioSettings::*>(input.field);
    case TextKind::kStartAges:
      return std::holds_alternative<StartAges ScenarioSettings::*>(input.field);
    case TextKind::kCount:
    case TextKind::kAge:
    case TextKind::kCeiling:
    case TextKind::kHorizon:
    case TextKind::kSwitch:
    case TextKind::kMating:
      return std::holds_alternative<int32_t ScenarioSettings::*>(input.field);
    case TextKind::kDeviation:
    case TextKind::kCorrelation:
    case TextKind::kProbability:
    case TextKind::kFactor:
      return std::holds_alternative<double ScenarioSettings::*>(input.field);
  }
  return false;
}

// Whether every entry's field fits its kind, and no two entries set one field or share an option
// or a column.
template <std::size_t N>
constexpr bool entries_are_sound(const std::array<InputDescription, N>& entries) {
  for (const InputDescription& entry : entries)
    if (!field_fits_kind(entry)) return false;
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (entries[i].field == entries[j].field || entries[i].option == entries[j].option ||
          entries[i].column == entries[j].column)
        return false;
  return true;
}

// The entries of several tables, one after the other.
template <std::size_t... N>
constexpr auto joined(const std::array<InputDescription, N>&... tables) {
  std::array<InputDescription, (N + ... + 0)> all{};
  std::size_t i = 0;
  (([&] {
     for (const InputDescription& entry : tables) all[i++] = entry;
   }()),
   ...);
  return all;
}

}  // namespace zentrel
