/*
 * Answers questions about a whole scenario by going through force_modules() in order. Optional
 * hooks may be null and are tested before the call, but acts is called untested, so each module
 * must supply it. The expected factors build up in one ProjectionFactors passed from one acting
 * force to the next, while the checks stop at the first problem found.
 */
#include "scenario/scenario_settings.h"

#include <cmath>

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

// The result needs more than 32 bits, since P = 0 gives 2^32 itself. P = 0.25 gives 3221225472,
// three quarters of the range.
uint64_t female_birth_threshold(double male_probability) {
  // 2^32 (1 - P), rounded: one half gives the model's own threshold exactly, P = 0 makes every
  // newborn female and P = 1 none.
  return static_cast<uint64_t>(std::llround((1.0 - male_probability) * 4294967296.0));
}

std::optional<std::string> horizon_problem(const ScenarioSettings& settings) {
  for (const ForceModule* force : force_modules())
    if (force->horizon_problem != nullptr)
      if (auto problem = force->horizon_problem(settings)) return problem;
  return std::nullopt;
}

std::optional<std::string> scenario_problem(const ScenarioSettings& settings, double smax,
                                            double rmax, int32_t max_age, int32_t n_ini) {
  // The horizon checks of all forces come before any other check, so their message wins.
  if (auto problem = horizon_problem(settings)) return problem;
  for (const ForceModule* force : force_modules()) {
    if (force->problem != nullptr)
      if (auto problem = force->problem(settings, smax, rmax)) return problem;
    if (force->age_problem != nullptr)
      if (auto problem = force->age_problem(settings, max_age)) return problem;
    // Unlike the checks above, this one is skipped for a force that does not act.
    if (force->start_problem != nullptr && force->acts(settings))
      if (auto problem = force->start_problem(settings, n_ini)) return problem;
  }
  return std::nullopt;
}

}  // namespace zentrel
