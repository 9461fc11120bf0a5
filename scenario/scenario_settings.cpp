#include "scenario/scenario_settings.h"

#include "scenario/force.h"

namespace zentrel {

bool ScenarioSettings::is_off() const {
  for (const ForceModule* force : force_modules())
    if (force->acts(*this)) return false;
  return true;
}

ProjectionFactors ScenarioSettings::projection_factors() const {
  ProjectionFactors factors;
  for (const ForceModule* force : force_modules())
    if (force->projection != nullptr && force->acts(*this)) force->projection(*this, factors);
  return factors;
}

double ScenarioSettings::expected_survival_factor() const {
  return projection_factors().survival;
}
double ScenarioSettings::expected_reproduction_factor() const {
  return projection_factors().reproduction;
}

std::optional<std::string> scenario_problem(const ScenarioSettings& settings, double smax,
                                            double rmax) {
  for (const ForceModule* force : force_modules())
    if (force->problem != nullptr)
      if (auto problem = force->problem(settings, smax, rmax)) return problem;
  return std::nullopt;
}

}  // namespace zentrel
