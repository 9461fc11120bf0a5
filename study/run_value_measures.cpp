#include "study/run_value_measures.h"

#include <algorithm>
#include <cmath>

#include "scenario/force_inputs.h"
#include "stats/student_t.h"

namespace zentrel {

std::optional<MeanAndSpread> run_value_mean(const RunValueSums& sums) {
  if (sums.runs <= 0) return std::nullopt;
  const double n = static_cast<double>(sums.runs);
  MeanAndSpread result{sums.sum / n, std::nullopt, std::nullopt};
  if (sums.runs < 2) return result;
  // Rounding may leave the sum of squares' excess a little below 0 for equal values.
  const double excess = std::max(0.0, sums.sum_squares - sums.sum * result.mean);
  const double sd = std::sqrt(excess / (n - 1.0));
  const double half = t_quantile_975(n - 1.0) * sd / std::sqrt(n);
  result.sd = sd;
  // Every run value is a share, a ratio or a count: never below 0.
  result.interval_95 = Interval{std::max(0.0, result.mean - half), result.mean + half};
  return result;
}

bool shows_run_values(const std::vector<bool>& shown) {
  for (std::size_t i = 0; i < kScenario.size() && i < shown.size(); ++i)
    if (shown[i] && kScenario[i].group == "genetics") return true;
  return false;
}

}  // namespace zentrel

namespace zentrel {

bool shows_run_values(const StudyPlan& plan) {
  if (!plan.has_scenario()) return false;
  std::vector<bool> shown(kScenario.size());
  for (std::size_t i = 0; i < kScenario.size(); ++i) shown[i] = shows_scenario_column(plan, i);
  return shows_run_values(shown);
}

}  // namespace zentrel
