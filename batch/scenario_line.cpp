/*
 * Describes a scenario by its acting groups. Each parameter maps to a group through group_of, and
 * acts asks the settings whether that group does anything; the lines and rows then walk kScenario
 * and keep the parameters of acting groups. A single scenario's line is made as a span of one set,
 * so both forms share their wording.
 */
#include "batch/scenario_line.h"

#include "batch/scenario_texts.h"

namespace zentrel {

namespace {

enum class Group { kVariation, kCatastrophes, kHarvest, kSupplement };

// kScenario lists the groups in the order of the year, each parameter in one.
Group group_of(ScenarioParameter parameter) {
  using enum ScenarioParameter;
  switch (parameter) {
    case EV_SMAX:
    case EV_RMAX:
    case EV_CORRELATION:
      return Group::kVariation;
    case CATASTROPHE_P:
    case CATASTROPHE_S:
    case CATASTROPHE_R:
      return Group::kCatastrophes;
    case HARVEST_YEARS:
    case HARVEST_FEMALES:
    case HARVEST_MALES:
      return Group::kHarvest;
    // The supplement parameters land here, and so would a new enumerator without a case of its
    // own.
    default:
      return Group::kSupplement;
  }
}

bool acts(const ScenarioSettings& settings, Group group) {
  switch (group) {
    case Group::kVariation:
      return settings.varies();
    case Group::kCatastrophes:
      return settings.has_catastrophes();
    case Group::kHarvest:
      return settings.harvests();
    default:
      return settings.supplements();
  }
}

bool acts_in_any(std::span<const ScenarioSettings> sets, Group group) {
  for (const ScenarioSettings& settings : sets)
    if (acts(settings, group)) return true;
  return false;
}

// The parameter's value, the same in every set, or "varies".
std::string common_value(std::span<const ScenarioSettings> sets, ScenarioParameter parameter) {
  // Needs at least one set; scenario_line returns early on an empty span. Comparing the displayed
  // texts means that values which print alike count as the same.
  const std::string first = scenario_value(sets.front(), parameter).text;
  for (const ScenarioSettings& settings : sets.subspan(1))
    if (scenario_value(settings, parameter).text != first) return "varies";
  return first;
}

std::vector<int> years_of(const YearSet& set) {
  std::vector<int> years;
  for (int year = 1; year <= MAX_YEARS; ++year)
    if (set.contains(year)) years.push_back(year);
  return years;
}

}  // namespace

// A group is taken whole, so a parameter at its off value is still listed when another one makes
// its group act.
std::vector<ScenarioParameter> acting_scenario_parameters(const ScenarioSettings& settings) {
  std::vector<ScenarioParameter> parameters;
  for (const ScenarioParameterDescription& description : kScenario)
    if (acts(settings, group_of(description.parameter)))
      parameters.push_back(description.parameter);
  return parameters;
}

std::string scenario_line(const ScenarioSettings& settings) {
  return scenario_line(std::span<const ScenarioSettings>(&settings, 1));
}

std::string scenario_line(std::span<const ScenarioSettings> sets) {
  if (sets.empty()) return "";
  std::string line;
  bool first = true;
  // This starting value never picks a separator, because the first parameter written takes the
  // "Scenario: " prefix instead.
  Group previous = Group::kVariation;
  for (const ScenarioParameterDescription& description : kScenario) {
    const Group group = group_of(description.parameter);
    // One acting set is enough to show a group. Sets where it is idle still take part in
    // common_value, so 0.05 in one set and an off value in another give "varies".
    if (!acts_in_any(sets, group)) continue;
    // A change of group gives "; ", as between ev-correlation and catastrophe-p; within a group it
    // is ", ".
    line += first ? "Scenario: " : (group == previous ? ", " : "; ");
    line += description.option;
    line += ' ';
    line += common_value(sets, description.parameter);
    first = false;
    previous = group;
  }
  return line;
}

std::vector<std::pair<std::string, std::string>> scenario_rows(const ScenarioSettings& settings) {
  std::vector<std::pair<std::string, std::string>> rows;
  // kScenario is in the order of ScenarioParameter (its tests check it).
  for (const ScenarioParameter parameter : acting_scenario_parameters(settings))
    rows.emplace_back(std::string(kScenario[static_cast<std::size_t>(parameter)].option),
                      scenario_value(settings, parameter).text);
  return rows;
}

std::vector<int> harvest_years_marked(const ScenarioSettings& settings) {
  // Years may be set while the harvest does nothing; they are then not marked.
  return settings.harvests() ? years_of(settings.harvest_years) : std::vector<int>{};
}

std::vector<int> supplement_years_marked(const ScenarioSettings& settings) {
  return settings.supplements() ? years_of(settings.supplement_years) : std::vector<int>{};
}

}  // namespace zentrel
