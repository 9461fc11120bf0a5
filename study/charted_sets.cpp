/*
 * Chooses what a study's charts draw and recovers the data for them. The tallies are ranked by
 * final extinction risk to pick the risk lines and the fan's set; when the choice is marked rerun,
 * rerun_set_sizes simulates a chosen set again. For sweep charts, varying_inputs compares the sets
 * through set_text, and its result goes to sweep_axes, which orders one or two inputs into axis
 * and lines.
 */
#include "study/charted_sets.h"

#include <algorithm>

#include "model/simulation_state.h"
#include "study/set_batch.h"

namespace zentrel {

namespace {

// Needs runs > 0: 0 / 0 would be NaN, which has no place in the sort's order. The caller filters
// such sets out first.
double final_risk(const SetTally& set) {
  return static_cast<double>(set.extinct) / static_cast<double>(set.runs);
}

}  // namespace

ChartedSets choose_charted_sets(const std::vector<SetTally>& sets, std::size_t most_lines) {
  // Sets with runs, from the lowest final risk to the highest (ties in study order).
  std::vector<std::size_t> by_risk;
  for (std::size_t s = 0; s < sets.size(); ++s)
    if (sets[s].runs > 0) by_risk.push_back(s);
  std::stable_sort(by_risk.begin(), by_risk.end(), [&](std::size_t a, std::size_t b) {
    return final_risk(sets[a]) < final_risk(sets[b]);
  });

  ChartedSets charted;
  if (by_risk.empty()) return charted;
  // The upper middle when the count is even: of 4 sets with runs this takes index 2, the third
  // lowest risk; of one set, index 0.
  charted.middle = by_risk[by_risk.size() / 2];
  // Counts sets without runs too, so the choice between kept sizes and a rerun depends on the
  // study's size and not on how its runs went.
  if (sets.size() <= most_lines) {
    for (std::size_t s = 0; s < sets.size(); ++s)
      if (sets[s].runs > 0) charted.risk_lines.push_back({s, ""});
    return charted;
  }
  charted.rerun = true;
  // With fewer than three sets with runs, one set fills several of these lines: of two, the
  // riskier is both middle and highest.
  charted.risk_lines = {
      {by_risk.front(), "lowest"}, {*charted.middle, "middle"}, {by_risk.back(), "highest"}};
  return charted;
}

std::string set_text(const StudyPlan& plan, std::size_t set, const StudyInput& input) {
  if (input.parameter) return plan.sets[set][*input.parameter];
  const std::size_t index = *input.scenario;
  // scenario_of_set and batch_of number the sets from 1, while `set` counts from 0.
  const ScenarioTexts* texts = plan.scenario_of_set(static_cast<int64_t>(set) + 1);
  return texts ? (*texts)[index] : std::string(kScenario[index].default_text);
}

std::vector<const StudyInput*> varying_inputs(const StudyPlan& plan) {
  std::vector<const StudyInput*> varying;
  if (plan.sets.empty()) return varying;
  for (const StudyInput& input : study_inputs()) {
    // Without a scenario in any set, every set's is off: none of its inputs varies.
    if (input.scenario && !plan.has_scenario()) continue;
    // Comparing with the first set is enough: if no set differs from it, no two sets differ.
    const std::string first = set_text(plan, 0, input);
    for (std::size_t s = 1; s < plan.sets.size(); ++s)
      if (set_text(plan, s, input) != first) {
        varying.push_back(&input);
        break;
      }
  }
  return varying;
}

std::vector<const StudyInput*> sweep_axes(const StudyPlan& plan,
                                          const std::vector<const StudyInput*>& varying) {
  if (varying.size() != 1 && varying.size() != 2) return {};
  std::vector<const StudyInput*> axes = varying;
  // Counts texts, not numbers, so 0.5 and 0.50 are two. The sort is needed because std::unique
  // only drops equal neighbours.
  const auto distinct = [&](const StudyInput* input) {
    std::vector<std::string> values;
    for (std::size_t s = 0; s < plan.sets.size(); ++s) values.push_back(set_text(plan, s, *input));
    std::sort(values.begin(), values.end());
    return std::unique(values.begin(), values.end()) - values.begin();
  };
  const auto listed = [](const StudyInput* input) { return input->kind == InputKind::kList; };
  // With 3 texts in the first input and 5 in the second, the second goes across; a list in front
  // is swapped back whatever the counts.
  if (axes.size() == 2 &&
      (listed(axes[0]) || (!listed(axes[1]) && distinct(axes[1]) > distinct(axes[0]))))
    std::swap(axes[0], axes[1]);
  // Still a list in front after the swap means that the only input is a list, or both are.
  if (listed(axes[0])) return {};
  return axes;
}

std::vector<int32_t> rerun_set_sizes(const StudyPlan& plan, std::size_t set, int64_t agent_budget) {
  SimulationState simulation;
  simulation.POPULATION.set_budget(agent_budget);
  std::vector<int32_t> sizes;
  SizesGrowth growth;
  // Replicates are numbered from 1 and appended in turn, so the pooled sizes keep replicate order.
  // One simulation state serves them all.
  for (int32_t r = 1; r <= plan.replicates; ++r) {
    const SetBatchResult result =
        run_plan_batch(simulation, plan, plan.batch_of(static_cast<int64_t>(set) + 1, r));
    growth.append(sizes, result.sizes);
  }
  return sizes;
}

}  // namespace zentrel
