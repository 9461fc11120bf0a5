#pragma once

// The model's nine parameters, the window's boxes, as entries of the input table
// (batch/input_table.h): everything else (the commands' options and help, the tables' columns,
// the design file's columns, the replay commands, the chart axis titles, the window's labels and
// initial texts) is made from them.

#include <array>
#include <cstddef>

#include "model/simulation_state.h"
#include "scenario/input_description.h"

namespace zentrel {

inline constexpr std::size_t kParameterCount = 9;

// The parameters in the order of their boxes, Edit1 first: the order in which the batch reads
// their texts.
inline constexpr std::array<Parameter, kParameterCount> kReadingOrder{
    Parameter::N_INI,   Parameter::REP_PROB, Parameter::SURV_PROB,
    Parameter::MAX_AGE, Parameter::N_SIM,    Parameter::ALPHAS,
    Parameter::BETAS,   Parameter::ALPHAR,   Parameter::BETAR,
};

// In the order of the window's rows, which is the order users see them in everywhere: options,
// help, table columns, nested loops of a study, replay commands.
inline constexpr std::array<InputDescription, kParameterCount> kParameters{{
    {.group = "population",
     .option = "n-ini",
     .column = "n_ini",
     .kind = TextKind::kWhole,
     .default_text = "30",
     .unit = "animals",
     .help = "initial population size",
     .field = &SimulationState::N_INI,
     .parameter = Parameter::N_INI,
     .name = "N_INI",
     .axis_title = "initial population size N_INI (animals)",
     .label = "Initial population size"},
    {.group = "population",
     .option = "max-age",
     .column = "max_age",
     .kind = TextKind::kWhole,
     .default_text = "10",
     .unit = "years",
     .help = "maximum age",
     .field = &SimulationState::MAX_AGE,
     .parameter = Parameter::MAX_AGE,
     .name = "MAX_AGE",
     .axis_title = "maximum age (years)",
     .label = "Maximum age"},
    {.group = "population",
     .option = "smax",
     .column = "smax",
     .kind = TextKind::kReal,
     .default_text = "0.95",
     .unit = "probability",
     .help = "maximum survival probability Smax",
     .field = &SimulationState::SURV_PROB,
     .parameter = Parameter::SURV_PROB,
     .name = "SURV_PROB",
     .axis_title = "maximum survival probability Smax",
     .label = "Maximum survival probability Smax"},
    {.group = "population",
     .option = "alpha-s",
     .column = "alpha_s",
     .kind = TextKind::kReal,
     .default_text = "0.001",
     .unit = "",
     .help = "AlphaS",
     .field = &SimulationState::ALPHAS,
     .parameter = Parameter::ALPHAS,
     .name = "ALPHAS",
     .axis_title = "alpha-s",
     .label = "AlphaS"},
    {.group = "population",
     .option = "beta-s",
     .column = "beta_s",
     .kind = TextKind::kReal,
     .default_text = "1.5",
     .unit = "",
     .help = "BetaS",
     .field = &SimulationState::BETAS,
     .parameter = Parameter::BETAS,
     .name = "BETAS",
     .axis_title = "beta-s",
     .label = "BetaS"},
    {.group = "population",
     .option = "rmax",
     .column = "rmax",
     .kind = TextKind::kReal,
     .default_text = "0.9",
     .unit = "probability",
     .help = "maximum reproduction probability Rmax",
     .field = &SimulationState::REP_PROB,
     .parameter = Parameter::REP_PROB,
     .name = "REP_PROB",
     .axis_title = "maximum reproduction probability Rmax",
     .label = "Maximum reproduction probability Rmax"},
    {.group = "population",
     .option = "alpha-r",
     .column = "alpha_r",
     .kind = TextKind::kReal,
     .default_text = "0.0001",
     .unit = "",
     .help = "AlphaR",
     .field = &SimulationState::ALPHAR,
     .parameter = Parameter::ALPHAR,
     .name = "ALPHAR",
     .axis_title = "alpha-r",
     .label = "AlphaR"},
    {.group = "population",
     .option = "beta-r",
     .column = "beta_r",
     .kind = TextKind::kReal,
     .default_text = "3",
     .unit = "",
     .help = "BetaR",
     .field = &SimulationState::BETAR,
     .parameter = Parameter::BETAR,
     .name = "BETAR",
     .axis_title = "beta-r",
     .label = "BetaR"},
    {.group = "population",
     .option = "n-sim",
     .column = "n_sim",
     .kind = TextKind::kWhole,
     .default_text = "10",
     .unit = "runs",
     .help = "number of simulations",
     .field = RunCount{},
     .parameter = Parameter::N_SIM,
     .name = "N_SIM",
     .axis_title = "runs per set",
     .label = "Number of simulations"},
}};

// The position of a parameter's text among the nine, Edit1 first.
constexpr std::size_t text_index(Parameter parameter) {
  return static_cast<std::size_t>(parameter);
}
static_assert(text_index(kReadingOrder.back()) == kParameterCount - 1);

constexpr const InputDescription& describe(Parameter parameter) {
  for (const InputDescription& description : kParameters)
    if (description.parameter == parameter) return description;
  return kParameters.front();  // unreachable: the table describes every parameter
}

// Each of the nine has a box of its own and a field of the simulation (or the runs) its text fits.
static_assert(entries_are_sound(kParameters));
static_assert([] {
  for (const InputDescription& description : kParameters)
    if (description.kind != TextKind::kWhole && description.kind != TextKind::kReal) return false;
  for (const Parameter parameter : kReadingOrder)
    if (describe(parameter).parameter != parameter) return false;
  return true;
}());

}  // namespace zentrel
