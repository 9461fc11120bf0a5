#pragma once

// The parameter sets a study's options ask for: lists and ranges, a design file, or a Latin
// hypercube sample.

#include <cstdint>
#include <optional>

#include "study/study_plan.h"
#include "study/study_request.h"
#include "study_input/lhs_sets.h"

namespace zentrel {

struct StudyDesign {
  StudyPlan plan;
  std::optional<LhsSets> lhs;  // for --sample lhs:N: the parameters drawn and their values
};

// The parameter sets the options ask for, in study order, with the given seed; throws
// StudyInputError for values, ranges, intervals or a design file that cannot make a study.
StudyDesign make_study_design(const StudyRequest& options, uint64_t seed);

}  // namespace zentrel
