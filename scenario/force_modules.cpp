#include <array>
#include <vector>

#include "scenario/force.h"
#include "scenario/force_list.h"

namespace zentrel {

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

std::span<const ForceMeasure* const> force_measures() {
  static const std::vector<const ForceMeasure*> measures = [] {
    std::vector<const ForceMeasure*> all;
    for (const ForceModule* module : force_modules())
      for (const ForceMeasure& measure : module->measures) all.push_back(&measure);
    return all;
  }();
  return measures;
}

}  // namespace zentrel
