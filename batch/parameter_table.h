#pragma once

// The model's parameters, each described once: everything else (the commands' options and help,
// the tables' columns, the design file's columns, the replay commands, the chart axis titles, the
// window's initial texts) is made from this table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "model/simulation_state.h"

namespace zentrel {

// A parameter, by the box its text is typed into: Edit1 to Edit9, the order in which the batch
// reads the texts.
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

inline constexpr std::size_t kParameterCount = 9;

// The parameters in the order of their boxes, Edit1 first: the order in which the batch reads
// their texts.
inline constexpr std::array<Parameter, kParameterCount> kReadingOrder{
    Parameter::N_INI,   Parameter::REP_PROB, Parameter::SURV_PROB,
    Parameter::MAX_AGE, Parameter::N_SIM,    Parameter::ALPHAS,
    Parameter::BETAS,   Parameter::ALPHAR,   Parameter::BETAR,
};

// The number of runs of a batch, which the batch's state keeps beside the simulation (N_SIM).
struct RunCount {
  constexpr bool operator==(const RunCount&) const = default;
};

// What a parameter's text sets: a 32-bit integer or a real of the simulation, or the runs.
using ParameterField =
    std::variant<int32_t SimulationState::*, double SimulationState::*, RunCount>;

struct ParameterDescription {
  Parameter parameter;
  std::string_view name;          // the model's name
  std::string_view option;        // the long option, without "--"
  std::string_view column;        // the column of the tables and design files, the JSON key
  bool integer;                   // read as a 32-bit integer, else as a real
  std::string_view initial_text;  // what the window shows at start-up
  std::string_view unit;          // empty for a pure number
  std::string_view help;          // the meaning, in the commands' help
  std::string_view axis_title;    // a chart axis that shows the parameter
  std::string_view label;         // the window's label beside its box
  ParameterField field;           // what its text sets when a batch reads it
};

// In the order of the window's rows, which is the order users see them in everywhere: options,
// help, table columns, nested loops of a study, replay commands.
inline constexpr std::array<ParameterDescription, kParameterCount> kParameters{{
    {Parameter::N_INI, "N_INI", "n-ini", "n_ini", true, "30", "animals", "initial population size",
     "initial population size N_INI (animals)", "Initial population size", &SimulationState::N_INI},
    {Parameter::MAX_AGE, "MAX_AGE", "max-age", "max_age", true, "10", "years", "maximum age",
     "maximum age (years)", "Maximum age", &SimulationState::MAX_AGE},
    {Parameter::SURV_PROB, "SURV_PROB", "smax", "smax", false, "0.95", "probability",
     "maximum survival probability Smax", "maximum survival probability Smax",
     "Maximum survival probability Smax", &SimulationState::SURV_PROB},
    {Parameter::ALPHAS, "ALPHAS", "alpha-s", "alpha_s", false, "0.001", "", "AlphaS", "alpha-s",
     "AlphaS", &SimulationState::ALPHAS},
    {Parameter::BETAS, "BETAS", "beta-s", "beta_s", false, "1.5", "", "BetaS", "beta-s", "BetaS",
     &SimulationState::BETAS},
    {Parameter::REP_PROB, "REP_PROB", "rmax", "rmax", false, "0.9", "probability",
     "maximum reproduction probability Rmax", "maximum reproduction probability Rmax",
     "Maximum reproduction probability Rmax", &SimulationState::REP_PROB},
    {Parameter::ALPHAR, "ALPHAR", "alpha-r", "alpha_r", false, "0.0001", "", "AlphaR", "alpha-r",
     "AlphaR", &SimulationState::ALPHAR},
    {Parameter::BETAR, "BETAR", "beta-r", "beta_r", false, "3", "", "BetaR", "beta-r", "BetaR",
     &SimulationState::BETAR},
    {Parameter::N_SIM, "N_SIM", "n-sim", "n_sim", true, "10", "runs", "number of simulations",
     "runs per set", "Number of simulations", RunCount{}},
}};

// The position of a parameter's text among the nine, Edit1 first.
constexpr std::size_t text_index(Parameter parameter) {
  return static_cast<std::size_t>(parameter);
}
static_assert(text_index(kReadingOrder.back()) == kParameterCount - 1);

constexpr const ParameterDescription& describe(Parameter parameter) {
  for (const ParameterDescription& description : kParameters)
    if (description.parameter == parameter) return description;
  return kParameters.front();  // unreachable: the table describes every parameter
}

// Each parameter read as an integer sets an integer (or the runs), each real a real, and no two
// parameters set one field: a parameter without a field of its own does not compile.
static_assert([] {
  for (const ParameterDescription& d : kParameters) {
    const bool whole = !std::holds_alternative<double SimulationState::*>(d.field);
    if (whole != d.integer) return false;
  }
  for (std::size_t i = 0; i < kParameters.size(); ++i)
    for (std::size_t j = i + 1; j < kParameters.size(); ++j)
      if (kParameters[i].field == kParameters[j].field) return false;
  return true;
}());

}  // namespace zentrel
