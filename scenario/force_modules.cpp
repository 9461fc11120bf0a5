/*
 * Builds the table of forces from the list macro and answers questions that span all of them:
 * lookup by name, warnings for settings without effect, and the flat list of measures. The list's
 * order fixes the order of modules, warnings and measures alike. Two helpers word the messages
 * shared by forces that have years and counts.
 */
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "scenario/force.h"
#include "scenario/force_list.h"

namespace zentrel {

// Each registered name needs a function <name>_force() defined in this namespace, or the program
// does not link.
#define ZENTREL_DECLARE_FORCE(name, rows) const ForceModule& name##_force();
ZENTREL_FORCES(ZENTREL_DECLARE_FORCE)
#undef ZENTREL_DECLARE_FORCE

std::span<const ForceModule* const> force_modules() {
#define ZENTREL_LIST_FORCE(name, rows) &name##_force(),
  static const ForceModule* const modules[] = {ZENTREL_FORCES(ZENTREL_LIST_FORCE)};
#undef ZENTREL_LIST_FORCE
  return modules;
}

const ForceModule* force_module(std::string_view name) {
  for (const ForceModule* module : force_modules())
    if (module->name == name) return module;
  return nullptr;
}

std::vector<std::string> idle_settings(const ScenarioSettings& settings) {
  std::vector<std::string> warnings;
  for (const ForceModule* module : force_modules())
    if (module->idle != nullptr)
      for (std::string& warning : module->idle(settings)) warnings.push_back(std::move(warning));
  return warnings;
}

std::vector<std::string> idle_years_and_counts(std::string_view force, const YearSet& years,
                                               int32_t females, int32_t males) {
  // With force "harvest" this is "--harvest-", to which each option's last word is added.
  const std::string option = "--" + std::string(force) + "-";
  if (!years.empty() && females == 0 && males == 0)
    return {option + "years does nothing while " + option + "females and " + option +
            "males are both 0"};
  // From here on there are no years, so only the counts can be idle.
  if (!years.empty()) return {};
  if (females > 0 && males > 0)
    return {option + "females and " + option + "males do nothing without " + option + "years"};
  if (females > 0 || males > 0)
    return {option + (females > 0 ? "females" : "males") + " does nothing without " + option +
            "years"};
  return {};
}

std::optional<std::string> years_past_horizon(std::string_view force, const YearSet& years,
                                              int32_t horizon) {
  // The horizon itself is still reached: with 50 years the search starts at 51. The first hit ends
  // it, so one message names the earliest such year.
  for (int year = horizon + 1; year <= kMostYears; ++year)
    if (years.contains(year))
      return "--" + std::string(force) + "-years " + std::to_string(year) + " is past the runs' " +
             std::to_string(horizon) + " years (--years " + std::to_string(horizon) + ")";
  return std::nullopt;
}

std::span<const ForceMeasure* const> force_measures() {
  // Built once, on the first call. The pointers lead into the modules' own arrays, which must
  // therefore outlive every use.
  static const std::vector<const ForceMeasure*> measures = [] {
    std::vector<const ForceMeasure*> all;
    for (const ForceModule* module : force_modules())
      for (const ForceMeasure& measure : module->measures) all.push_back(&measure);
    return all;
  }();
  return measures;
}

const ForceModule& measure_force(std::size_t k) {
  for (const ForceModule* module : force_modules()) {
    // k counts down past each module's measures. If modules had 2, 0 and 1 measures, k = 2 would
    // become 0, pass the empty module and stop at the third.
    if (k < module->measures.size()) return *module;
    k -= module->measures.size();
  }
  // Reached only when k is past the last measure; the first force is then returned.
  return *force_modules().front();
}

}  // namespace zentrel
