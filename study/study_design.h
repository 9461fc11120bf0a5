#pragma once

// The parameter sets a study's options ask for: lists and ranges, a design file, or a Latin
// hypercube sample.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/parameter_texts.h"
#include "batch/scenario_texts.h"
#include "study/risk_criterion.h"
#include "study/study_plan.h"
#include "study/study_request.h"
#include "study_input/lhs_sets.h"

namespace zentrel {

struct StudyDesign {
  StudyPlan plan;
  std::optional<LhsSets> lhs;  // for --sample lhs:N: the parameters drawn and their values
  // The settings of the sets' forces that change nothing (idle_settings), each once, in the
  // order of the sets.
  std::vector<std::string> idle_warnings;
};

// What a study's sets and plan are made from.
struct DesignSettings {
  // Each parameter's text (a text, a list, a range or an interval), and the scenario's.
  ParameterTexts values = initial_parameter_texts();
  ScenarioTexts scenario = off_scenario_texts();
  std::optional<std::string> design;  // a design file of the sets, "-" for standard input
  std::optional<int64_t> lhs_sets;    // a Latin hypercube sample of this many sets
  bool projection = false;            // the projection's columns even without a scenario
  int32_t replicates = 1;
  std::vector<int32_t> quasi_thresholds{10};
  bool lenient = false;        // a text that cannot be read counts as 0 instead of being refused
  CriterionRequest criterion;  // the criterion's columns
  int64_t baseline = 0;        // the set the others are compared with (from 1); 0: none
  bool common_seeds = false;
};

// The design's part of a study's request.
DesignSettings design_settings(const StudyRequest& request);

// The parameter sets the settings ask for, in study order, with the given seed; throws
// StudyInputError for values, ranges, intervals or a design file that cannot make a study, and
// for a baseline that is not one of the sets.
StudyDesign make_study_design(const DesignSettings& settings, uint64_t seed);
// The same for the settings of a study's request.
StudyDesign make_study_design(const StudyRequest& request, uint64_t seed);

}  // namespace zentrel
