#include "study/study_description.h"

namespace zentrel {

namespace {

bool same_plan(const StudyPlan& a, const StudyPlan& b) {
  return a.sets == b.sets && a.scenarios == b.scenarios && a.projection == b.projection &&
         a.replicates == b.replicates && a.seed == b.seed &&
         a.quasi_thresholds == b.quasi_thresholds && a.criterion == b.criterion;
}

// The sampled inputs are entries of study_inputs(): the same entry, the same input.
bool same_draws(const std::optional<LhsSets>& a, const std::optional<LhsSets>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->varied == b->varied && a->values == b->values && a->sets.sets == b->sets.sets &&
         a->sets.scenarios == b->sets.scenarios;
}

}  // namespace

bool operator==(const StudyDescription& a, const StudyDescription& b) {
  return same_plan(a.design.plan, b.design.plan) && same_draws(a.design.lhs, b.design.lhs) &&
         a.values == b.values && a.scenario == b.scenario && a.design_file == b.design_file &&
         a.max_agents == b.max_agents;
}

StudyDescription describe_study(const StudyRequest& options, const StudyDesign& design) {
  StudyDescription description;
  description.design = design;
  description.values = options.values;
  description.scenario = options.scenario;
  description.design_file = options.design;
  description.max_agents = options.max_agents;
  return description;
}

StudyRequest described_request(const StudyDescription& description) {
  const StudyPlan& plan = description.design.plan;
  StudyRequest options;
  options.values = description.values;
  options.scenario = description.scenario;
  options.projection = plan.projection;
  options.design = description.design_file;
  if (description.design.lhs)
    options.lhs_sets = static_cast<int64_t>(description.design.lhs->sets.sets.size());
  options.seed = plan.seed;
  options.replicates = plan.replicates;
  options.quasi_thresholds = plan.quasi_thresholds;
  options.criterion = plan.criterion;
  options.max_agents = description.max_agents;
  return options;
}

}  // namespace zentrel
