/*
 * Describes the forces' settings for captions, report rows and table columns. Most functions walk
 * kScenario and ask each parameter's force whether it acts; values come from scenario_value, so
 * sets are compared with each other and with the defaults as texts. The result of
 * shown_scenario_columns is meant to be passed on to shows_force_measure, so that a force's
 * measures and its columns appear together.
 */
#include "batch/scenario_line.h"

#include "batch/scenario_texts.h"
#include "scenario/force.h"

namespace zentrel {

namespace {

// The force of a parameter, which the table names (its tests check every name is a force's).
const ForceModule& force_of(const InputDescription& description) {
  return *force_module(description.group);
}

bool acts_in_any(std::span<const ScenarioSettings> sets, const ForceModule& force) {
  for (const ScenarioSettings& settings : sets)
    if (force.acts(settings)) return true;
  return false;
}

// The parameter's value, the same in every set, or "varies".
std::string common_value(std::span<const ScenarioSettings> sets,
                         const InputDescription& parameter) {
  // Needs at least one set: scenario_line has already returned when there are none.
  const std::string first = scenario_value(sets.front(), parameter).text;
  for (const ScenarioSettings& settings : sets.subspan(1))
    if (scenario_value(settings, parameter).text != first) return "varies";
  return first;
}

std::vector<int> years_of(const YearSet& set) {
  std::vector<int> years;
  // Asking for each year in turn gives an ascending list without duplicates, however many sets
  // were merged.
  for (int year = 1; year <= kMostYears; ++year)
    if (set.contains(year)) years.push_back(year);
  return years;
}

}  // namespace

std::vector<const InputDescription*> acting_scenario_parameters(const ScenarioSettings& settings) {
  std::vector<const InputDescription*> parameters;
  for (const InputDescription& description : kScenario)
    if (force_of(description).acts(settings)) parameters.push_back(&description);
  return parameters;
}

namespace {

// Every parameter of a force whose columns come together, and each of a force with columns of
// its own where `given(i)` holds for one of its parameters.
template <class Given>
std::vector<bool> shown_columns(const Given& given) {
  // Every column starts as shown; only those of forces with own_columns can be turned off below.
  std::vector<bool> shown(kScenario.size(), true);
  for (std::size_t i = 0; i < kScenario.size(); ++i) {
    if (!force_of(kScenario[i]).own_columns) continue;
    bool force_given = false;
    // One given parameter is enough to show all the columns of its force, so a reader sees the
    // settings that belong together.
    for (std::size_t j = 0; j < kScenario.size(); ++j)
      if (kScenario[j].group == kScenario[i].group) force_given = force_given || given(j);
    shown[i] = force_given;
  }
  return shown;
}

}  // namespace

std::vector<bool> shown_scenario_columns(std::span<const ScenarioTexts> sets) {
  return shown_columns([&](std::size_t i) {
    // Compared as typed, so another spelling of the default value counts as given.
    for (const ScenarioTexts& texts : sets)
      if (texts[i] != kScenario[i].default_text) return true;
    return false;
  });
}

std::vector<bool> shown_scenario_columns(const ScenarioSettings& settings) {
  return shown_columns([&](std::size_t i) {
    // The value is written back to text first, so for a number the typed spelling no longer
    // matters. The default text must be spelled as scenario_value writes it, or the column would
    // show at its default.
    return scenario_value(settings, kScenario[i]).text != kScenario[i].default_text;
  });
}

bool shows_force_measure(const std::vector<bool>& shown, std::size_t k) {
  const ForceModule& force = measure_force(k);
  if (!force.own_columns) return true;
  // Positions that `shown` lacks count as hidden, so an empty vector hides the measures of every
  // force with own_columns.
  for (std::size_t i = 0; i < kScenario.size() && i < shown.size(); ++i)
    if (shown[i] && kScenario[i].group == force.name) return true;
  return false;
}

std::string scenario_line(const ScenarioSettings& settings) {
  // With a single set no value can differ, so "varies" cannot appear.
  return scenario_line(std::span<const ScenarioSettings>(&settings, 1));
}

std::string scenario_line(std::span<const ScenarioSettings> sets) {
  if (sets.empty()) return "";
  std::string line;
  bool first = true;
  const ForceModule* previous = nullptr;
  for (const InputDescription& description : kScenario) {
    const ForceModule* force = &force_of(description);
    if (!acts_in_any(sets, *force)) continue;
    // The separator depends on the last force written, not on the last one in the table, so forces
    // skipped above leave no stray "; ".
    line += first ? "Scenario: " : (force == previous ? ", " : "; ");
    line += description.option;
    line += ' ';
    // Taken over all the sets, also those where the force does not act: 5 in one set and 0 in
    // another gives "varies".
    line += common_value(sets, description);
    first = false;
    previous = force;
  }
  return line;
}

std::vector<std::pair<std::string, std::string>> scenario_rows(const ScenarioSettings& settings) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const InputDescription* parameter : acting_scenario_parameters(settings))
    rows.emplace_back(std::string(parameter->option), scenario_value(settings, *parameter).text);
  return rows;
}

std::vector<MarkedYears> marked_years(std::span<const ScenarioSettings> sets) {
  std::vector<MarkedYears> marks;
  for (const ForceModule* force : force_modules()) {
    if (force->marked_years == nullptr) continue;
    MarkedYears mark{std::string(force->marks_name), {}};
    YearSet years;
    // The union over the sets where the force acts: years 5 and 10 in one and 10 and 20 in another
    // give 5, 10 and 20.
    for (const ScenarioSettings& settings : sets)
      if (force->acts(settings)) years.add_all(*force->marked_years(settings));
    mark.years = years_of(years);
    // A force that acts in no set still gets its entry, with an empty list of years.
    marks.push_back(std::move(mark));
  }
  return marks;
}

}  // namespace zentrel
