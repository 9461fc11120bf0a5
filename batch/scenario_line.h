#pragma once

// The scenario as the charts' captions and the reports show it: only the forces that act, each
// with all its parameters under their
// options' names, so that a reader can type them again. Nothing when the scenario is off, so a
// picture or report without one stays as it was.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "batch/scenario_texts.h"
#include "scenario/force_inputs.h"
#include "scenario/scenario_settings.h"

namespace zentrel {

// The parameters of the forces that act in `settings`, in kScenario's order; none when off.
std::vector<const InputDescription*> acting_scenario_parameters(const ScenarioSettings& settings);

// "Scenario: ev-smax 0.05, ev-rmax 0.1, ev-correlation 0.5; catastrophe-p 0.1, ..." with the
// forces separated by "; "; "" when the scenario is off.
std::string scenario_line(const ScenarioSettings& settings);

// The line for a chart of several sets: the forces that act in any of them, and "varies" in
// place of a parameter's value where the sets' values differ. "" when no set's scenario acts.
std::string scenario_line(std::span<const ScenarioSettings> sets);

// Whether a table of sets with these scenario texts shows the column of each of the forces'
// parameters, in kScenario's order: every parameter of the forces whose columns come together,
// and those of a force with columns of its own (ForceModule::own_columns) where some set gives
// one of its parameters a text other than its off text.
std::vector<bool> shown_scenario_columns(std::span<const ScenarioTexts> sets);

// The same for one batch's settings: a force with columns of its own shows them where one of its
// parameters' values differs from its off text.
std::vector<bool> shown_scenario_columns(const ScenarioSettings& settings);

// Whether force measure k (force_measures()) shows beside the scenario's columns `shown`
// (shown_scenario_columns): a measure of a force with columns of its own shows with them, the
// others' always.
bool shows_force_measure(const std::vector<bool>& shown, std::size_t k);

// The option's name and value of each acting parameter, in kScenario's order: the rows a
// report's parameter table adds after the nine.
std::vector<std::pair<std::string, std::string>> scenario_rows(const ScenarioSettings& settings);

// The years a risk chart marks along its bottom edge, of each force that has years of its own, in
// the forces' order: the years (1 up) where the force acts in any of the sets; none where it acts
// in none.
struct MarkedYears {
  std::string name;  // in the legend, such as "supplement years"
  std::vector<int> years;
};
std::vector<MarkedYears> marked_years(std::span<const ScenarioSettings> sets);

}  // namespace zentrel
