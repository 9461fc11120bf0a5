/*
 * Writes the report's prose about the model: the fixed paragraphs on how a run works, the labels
 * of parameters and scenario options, and a paragraph for each force a scenario uses. The labels
 * do double duty. scenario_row_label ends a label with the option in brackets, and
 * acting_force_paragraphs looks for that ending to tell which options were given, so rows must be
 * labelled first and the two formats must stay alike.
 */
#include "plots/model_text.h"

#include <cctype>
#include <string_view>

#include "model/agent.h"
#include "scenario/force.h"
#include "scenario/force_inputs.h"

namespace zentrel {

namespace {

// "a, b and c": the forces' words in their order.
std::string forces_listed() {
  const auto forces = force_modules();
  std::string list;
  for (std::size_t k = 0; k < forces.size(); ++k) {
    // The last joint is " and ", earlier ones are commas; a single force has no joint at all.
    if (k > 0) list += k + 1 == forces.size() ? " and " : ", ";
    list += forces[k]->words;
  }
  return list;
}

// Both views point at string literals, so a Words can be copied and kept freely.
struct Words {
  std::string_view symbol;  // as the equations write it
  std::string_view role;    // what it does, where the table's help only names it
};

// There is no default case, so a compiler that warns of unhandled enumerators can point out a new
// parameter. N_SIM leaves the switch for the return below it.
Words words_of(Parameter parameter) {
  switch (parameter) {
    case Parameter::N_INI:
      return {"N_INI", ""};
    case Parameter::MAX_AGE:
      return {"MAX_AGE", ""};
    case Parameter::SURV_PROB:
      return {"Smax", ""};
    case Parameter::ALPHAS:
      return {"alphaS", "how strongly density lowers survival"};
    case Parameter::BETAS:
      return {"betaS", "how sharply survival falls as the population grows"};
    case Parameter::REP_PROB:
      return {"Rmax", ""};
    case Parameter::ALPHAR:
      return {"alphaR", "how strongly density lowers reproduction"};
    case Parameter::BETAR:
      return {"betaR", "how sharply reproduction falls as the population grows"};
    case Parameter::N_SIM:
      break;
  }
  return {"runs", ""};
}

// Equal but for case. The lengths are compared first, which keeps the index inside both texts; the
// casts are needed because std::tolower is undefined for negative char values.
bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string parameter_label(const InputDescription& parameter) {
  // The description must have its parameter set, as it is dereferenced unchecked.
  const Words words = words_of(*parameter.parameter);
  // The table's help, without the symbol it may end with; where it is only the symbol, the role.
  std::string_view help = parameter.help;
  // The leading space makes the symbol match only as a separate last word: a help text "top rate
  // Smax" would be cut to "top rate", one ending in "xSmax" left alone.
  std::string ending = " ";
  ending += words.symbol;
  if (help.ends_with(ending)) help.remove_suffix(ending.size());
  if (same_letters(help, words.symbol)) help = words.role;
  return std::string(words.symbol) + ", " + std::string(help) + " (--" +
         std::string(parameter.option) + ")";
}

// Replaces an option's name with its help text and keeps the name in brackets. A row whose name is
// not a scenario option comes back unchanged.
std::pair<std::string, std::string> scenario_row_label(std::pair<std::string, std::string> row) {
  for (const InputDescription& parameter : kScenario)
    if (parameter.option == row.first)
      row.first = std::string(parameter.help) + " (--" + row.first + ")";
  return row;
}

std::vector<std::string> acting_force_paragraphs(
    const std::vector<std::pair<std::string, std::string>>& parameters) {
  const auto labelled = [&parameters](std::string_view option) {
    // The opening bracket and dashes are part of the match, so an option "rate" is not found in a
    // label ending in "(--birth-rate)".
    const std::string ending = " (--" + std::string(option) + ")";
    for (const auto& row : parameters)
      if (row.first.ends_with(ending)) return true;
    return false;
  };
  std::vector<std::string> paragraphs;
  for (const ForceModule* force : force_modules()) {
    if (force->paragraph.empty()) continue;
    for (const InputDescription& input : kScenario)
      if (input.group == force->name && labelled(input.option)) {
        paragraphs.emplace_back(force->paragraph);
        // One given option is enough; stopping here keeps a force with several of them from
        // repeating its paragraph.
        break;
      }
  }
  return paragraphs;
}

std::vector<std::string> model_paragraphs(const Horizon& horizon) {
  const std::string mature = std::to_string(MIN_REP_AGE);
  // Survivors age by one year, so an agent drawn one year short of the mature age reaches it in
  // the survival of year 1. Were that age 3, those drawn at 2 or more would be mature by then.
  const std::string mature_after_year_1 = std::to_string(MIN_REP_AGE - 1);
  // The mature age, the horizon and the forces are filled in from the code, but the equations and
  // the starting ages are plain text and must be edited by hand if the model changes. The
  // half-rate size follows from the equations: the rate halves where alpha × N^beta is 1, so alpha
  // 0.0001 and beta 2 give N = 100.
  std::vector<std::string> paragraphs = {
      "Each run follows a population of individual animals (agents) for " + horizon_words(horizon) +
          ". Every year has two steps, in this order.",
      "1. Reproduction. With N agents alive at the start of the year, each mature female (age " +
          mature +
          " or more) gives birth to one young with probability R(N) = Rmax / (1 + alphaR × "
          "N^betaR), provided at least two agents live and a mature male survived the previous "
          "year. A newborn is female or male with probability one half.",
      "2. Survival. With N agents after the births, every agent older than the maximum age "
      "MAX_AGE dies; every other one survives with probability S(N) = Smax / (1 + alphaS × "
      "N^betaS). Survivors age by one year and are mature from age " +
          mature + ".",
      "Density: alpha scales how strongly the population's size N lowers a rate, beta how "
      "sharply; the rate is half its maximum at N = (1 / alpha)^(1 / beta).",
      "The start (year 0). A run starts with N_INI agents, each with a whole age drawn evenly "
      "from 0 to 9 and a sex drawn at random. Every one of them starts immature, whatever its "
      "age, so year 1 has no births; those drawn at age " +
          mature_after_year_1 + " or more are mature after the survival of year 1.",
      "Extinction. A run died out (is extinct) when no agent is alive after " +
          last_year_words(horizon) +
          ". The extinction risk is the share of runs that died out, given with its Wilson 95% "
          "interval. Quasi-extinction below T: the size at the end of some year from 1 to " +
          (horizon.per_set ? last_year_words(horizon) : std::to_string(horizon.years)) +
          " is strictly below T (the initial size, year 0, does not count).",
      "A scenario, when one is given (its options below), adds its forces around the year: " +
          forces_listed() + ".",
  };
  std::string parameters = "The parameters:";
  for (const InputDescription& parameter : kParameters) {
    parameters += ' ';
    parameters += parameter_label(parameter);
    // The last entry is recognised by its parameter, not its position, so no other entry may share
    // that parameter.
    parameters += parameter.parameter == kParameters.back().parameter ? "." : ";";
  }
  paragraphs.push_back(parameters);
  return paragraphs;
}

}  // namespace zentrel
