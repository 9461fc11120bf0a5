/*
 * Runs a batch's scenario options through their checks in a fixed order and returns the first
 * message found, so several faults surface one at a time.
 */
#include "scenario/scenario_settings.h"

#include "scenario/catastrophe.h"
#include "scenario/year_variation.h"

namespace zentrel {

std::optional<std::string> scenario_problem(const ScenarioSettings& settings, double smax,
                                            double rmax) {
  // The limit depends on the mean: with smax 0.8, sd^2 must stay below 0.8 * 0.2 = 0.16, so sd
  // below 0.4.
  if (auto problem = check_beta_sd("--ev-smax", smax, settings.ev_smax)) return problem;
  if (auto problem = check_beta_sd("--ev-rmax", rmax, settings.ev_rmax)) return problem;
  if (auto problem = check_correlation("--ev-correlation", settings.ev_correlation)) return problem;
  if (auto problem = check_probability("--catastrophe-p", settings.catastrophe_p)) return problem;
  if (auto problem = check_factor("--catastrophe-s", settings.catastrophe_s)) return problem;
  if (auto problem = check_factor("--catastrophe-r", settings.catastrophe_r)) return problem;
  return std::nullopt;
}

}  // namespace zentrel
