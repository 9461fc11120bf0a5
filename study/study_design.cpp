#include "study/study_design.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/study_input_error.h"
#include "batch/parameter_table.h"
#include "batch/text_reading.h"
#include "batch/text_refusal.h"
#include "scenario/force.h"
#include "study_input/design_file.h"
#include "study_input/lhs_sets.h"
#include "study_input/parameter_sets.h"
#include "study_input/parameter_values.h"
#include "study_input/study_sets.h"

namespace zentrel {

namespace {

// The option texts as one set of inputs.
SetTexts option_texts(const DesignSettings& options) {
  return SetTexts(options.values, options.scenario);
}

// The first of an option's values that the batch cannot read, refused.
void refuse_unreadable(Parameter parameter, const std::vector<std::string>& values) {
  for (const std::string& value : values)
    if (read_as_batch(parameter, value).kind == TextReading::Kind::kZero)
      throw StudyInputError(unreadable_text_refusal("--" + std::string(describe(parameter).option),
                                                    parameter, value));
}

// The sets of a study of lists and ranges, or of a design file.
StudySets listed_sets(const DesignSettings& options, std::size_t max_sets) {
  const SetTexts texts = option_texts(options);
  InputValues values;
  for (std::size_t i = 0; i < kStudyInputCount; ++i) {
    const StudyInput& input = study_inputs()[i];
    const std::string& text = texts[input];
    const std::string option(input.option);
    auto& list = values[i];
    if (input.kind == InputKind::kList) {
      // An empty text is the off text of a list that may be empty (rates by age not given).
      list = text.empty() && input.description->default_text.empty()
                 ? std::vector<std::string>{text}
                 : year_list_values(option, text, max_sets);
    } else {
      if (is_interval_text(text)) throw StudyInputError(interval_without_sample(option, text));
      list = parameter_values(option, text, input.kind == InputKind::kInteger, max_sets);
      if (input.parameter && !options.lenient) refuse_unreadable(*input.parameter, list);
    }
    if (input.parameter == Parameter::N_SIM && list.size() != 1)
      throw StudyInputError("--n-sim takes one text: the number of runs of every set");
    if (options.design && list.size() > 1)
      throw StudyInputError("--" + option + ": a list or range cannot be combined with --design");
  }
  if (!options.design)
    return cartesian_study_sets(values, scenario_given(options.scenario), max_sets);
  SetTexts defaults;
  for (std::size_t i = 0; i < kStudyInputCount; ++i)
    defaults[study_inputs()[i]] = values[i].front();
  return read_design_file(*options.design, defaults, max_sets, !options.lenient);
}

// Every set's scenario must read and run with its parameters; the first that does not is named.
// The scenarios are dropped when none is on and the sets do not vary them: the study is then the
// one without them. The idle settings of the sets' scenarios go to `idle`, each once. A set that
// starts from a file takes the file's number of animals as its N_INI.
void check_scenarios(StudySets& sets, std::vector<std::string>& idle) {
  bool any_on = false;
  const ScenarioTexts* checked = nullptr;
  const ParameterTexts* checked_with = nullptr;
  for (std::size_t s = 0; s < sets.scenarios.size(); ++s) {
    const ScenarioTexts& scenario = sets.scenarios[s];
    if (checked != nullptr && *checked == scenario && *checked_with == sets.sets[s]) continue;
    ScenarioSettings settings;
    auto problem = read_scenario_texts(settings, scenario);
    if (!problem) problem = scenario_refusal(settings, sets.sets[s]);
    if (problem)
      throw StudyInputError(
          sets.scenarios.size() == 1 ? *problem : "set " + std::to_string(s + 1) + ": " + *problem);
    any_on = any_on || !settings.is_off();
    // A file's start has as many animals as it counts: the set's N_INI is their sum.
    if (settings.initial_ages.is_file())
      sets.sets[s][Parameter::N_INI] = std::to_string(settings.initial_ages.counts.total());
    for (std::string& warning : idle_settings(settings))
      if (std::find(idle.begin(), idle.end(), warning) == idle.end())
        idle.push_back(std::move(warning));
    checked = &scenario;
    checked_with = &sets.sets[s];
  }
  // A scenario parameter the sets vary keeps its column even where no set's force acts: rows
  // that differ only in it must be told apart. The horizon is no force: it is kept apart
  // (set_scenarios), and its texts alone keep no scenario.
  const auto without_horizon = [](ScenarioTexts texts) {
    texts[kYearsIndex] = std::string(kScenario[kYearsIndex].default_text);
    return texts;
  };
  const bool varied =
      std::any_of(sets.scenarios.begin(), sets.scenarios.end(), [&](const ScenarioTexts& scenario) {
        return without_horizon(scenario) != without_horizon(sets.scenarios.front());
      });
  const bool horizon_given =
      std::any_of(sets.scenarios.begin(), sets.scenarios.end(), [](const ScenarioTexts& scenario) {
        return scenario[kYearsIndex] != kScenario[kYearsIndex].default_text;
      });
  if (!any_on && !varied && horizon_given)
    for (ScenarioTexts& scenario : sets.scenarios) {
      const std::string years = scenario[kYearsIndex];
      scenario = off_scenario_texts();
      scenario[kYearsIndex] = years;
    }
  else if (!any_on && !varied)
    std::vector<ScenarioTexts>().swap(sets.scenarios);
}

}  // namespace

DesignSettings design_settings(const StudyRequest& request) {
  return {request.values,           request.scenario,
          request.design,           request.lhs_sets,
          request.projection,       request.replicates,
          request.quasi_thresholds, request.lenient,
          request.criterion,        request.baseline.value_or(0),
          request.common_seeds};
}

StudyDesign make_study_design(const StudyRequest& request, uint64_t seed) {
  return make_study_design(design_settings(request), seed);
}

StudyDesign make_study_design(const DesignSettings& options, uint64_t seed) {
  StudyDesign design;
  StudyPlan& plan = design.plan;
  // Every reader of sets stops at this many, so that a study too large is refused before it is
  // built.
  const std::size_t max_sets = max_sets_of(options.replicates);
  if (options.lhs_sets) {
    // The inputs not drawn keep their option's text.
    if (!options.lenient)
      for (const InputDescription& input : kParameters)
        if (!is_interval_text(options.values[*input.parameter]))
          refuse_unreadable(*input.parameter, {options.values[*input.parameter]});
    design.lhs = latin_hypercube_sets(option_texts(options), *options.lhs_sets, seed, max_sets);
    check_scenarios(design.lhs->sets, design.idle_warnings);
    plan.sets = design.lhs->sets.sets;
    set_scenarios(plan, design.lhs->sets.scenarios);
  } else {
    StudySets sets = listed_sets(options, max_sets);
    check_scenarios(sets, design.idle_warnings);
    plan.sets = std::move(sets.sets);
    set_scenarios(plan, std::move(sets.scenarios));
  }
  plan.projection = options.projection || plan.has_scenario();
  for (int64_t set = 1; set <= static_cast<int64_t>(plan.sets.size()); ++set)
    if (auto problem = criterion_horizon_problem(options.criterion, plan.years_of_set(set)))
      throw StudyInputError(std::move(*problem));
  const auto batches = static_cast<uint64_t>(plan.sets.size()) * options.replicates;
  if (batches > kMaxSets)
    throw StudyInputError("the study would run " + std::to_string(batches) +
                          " batches (sets times replicates); at most " + std::to_string(kMaxSets) +
                          " are allowed");
  plan.replicates = options.replicates;
  plan.seed = seed;
  plan.quasi_thresholds = options.quasi_thresholds;
  plan.criterion = options.criterion;
  if (options.baseline > static_cast<int64_t>(plan.sets.size()))
    throw StudyInputError("--baseline " + std::to_string(options.baseline) + ": the study has " +
                          std::to_string(plan.sets.size()) + " set" +
                          (plan.sets.size() == 1 ? "" : "s"));
  plan.baseline = options.baseline;
  plan.common_seeds = options.common_seeds;
  return design;
}

}  // namespace zentrel
