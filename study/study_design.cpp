#include "study/study_design.h"

#include <array>
#include <string>
#include <vector>

#include "base/study_input_error.h"
#include "batch/parameter_table.h"
#include "study_input/design_file.h"
#include "study_input/lhs_sets.h"
#include "study_input/parameter_sets.h"
#include "study_input/parameter_values.h"

namespace zentrel {

namespace {

// The sets of a study of lists and ranges, or of a design file.
ParameterSets listed_sets(const StudyRequest& options, std::size_t max_sets) {
  ParameterValues values;
  for (const ParameterDescription& parameter : kParameters) {
    const std::string& text = options.values[parameter.parameter];
    const std::string option(parameter.option);
    if (is_interval_text(text)) throw StudyInputError(interval_without_sample(option, text));
    auto& list = values[parameter.parameter];
    list = parameter_values(option, text, parameter.integer, max_sets);
    if (parameter.parameter == Parameter::N_SIM && list.size() != 1)
      throw StudyInputError("--n-sim takes one text: the number of runs of every set");
    if (options.design && list.size() > 1)
      throw StudyInputError("--" + option + ": a list or range cannot be combined with --design");
  }
  if (!options.design) return cartesian_sets(values, max_sets);
  ParameterTexts defaults;
  for (const ParameterDescription& parameter : kParameters)
    defaults[parameter.parameter] = values[parameter.parameter].front();
  return read_design_file(*options.design, defaults, max_sets);
}

}  // namespace

StudyDesign make_study_design(const StudyRequest& options, uint64_t seed) {
  StudyDesign design;
  StudyPlan& plan = design.plan;
  // Every reader of sets stops at this many, so that a study too large is refused before it is
  // built.
  const std::size_t max_sets = max_sets_of(options.replicates);
  if (options.lhs_sets) {
    design.lhs = latin_hypercube_sets(options.values, *options.lhs_sets, seed, max_sets);
    plan.sets = design.lhs->sets;
  } else {
    plan.sets = listed_sets(options, max_sets);
  }
  const auto batches = static_cast<uint64_t>(plan.sets.size()) * options.replicates;
  if (batches > kMaxSets)
    throw StudyInputError("the study would run " + std::to_string(batches) +
                          " batches (sets times replicates); at most " + std::to_string(kMaxSets) +
                          " are allowed");
  plan.replicates = options.replicates;
  plan.seed = seed;
  plan.quasi_thresholds = options.quasi_thresholds;
  return design;
}

}  // namespace zentrel
