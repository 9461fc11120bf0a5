#pragma once

// The parameter sets of a Latin hypercube study: parameters given as an interval FROM..TO are
// drawn, the others keep their single text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/parameter_texts.h"
#include "stats/latin_hypercube.h"
#include "study_input/parameter_sets.h"
#include "study_input/study_inputs.h"

namespace zentrel {

// Whether an option's text asks for an interval ("0.8..1").
bool is_interval_text(std::string_view text);

// "--OPTION: the interval TEXT needs --sample lhs:N", TEXT as input_excerpt shows it: the refusal
// of an interval in a study without sampling.
std::string interval_without_sample(std::string_view option_name, std::string_view text);

// The interval FROM..TO of an option: both bounds plain decimal numbers (an optional sign,
// digits with an optional point, an optional exponent) that the batch reads as they are; whole
// numbers within the 32-bit range for an integer parameter; FROM not above TO. Throws
// StudyInputError "--OPTION: ..." otherwise.
LhsInterval read_interval(std::string_view option_name, std::string_view text, bool integer);

struct LhsSets {
  StudySets sets;
  // The inputs drawn (in the order of study_inputs) and their values: column p holds the value
  // of varied[p] in every set.
  std::vector<const StudyInput*> varied;
  std::vector<std::vector<double>> values;
};

// `n` sets from the option texts: an interval with FROM below TO is drawn by latin_hypercube (in
// the order of study_inputs), each value written as real_parameter_text or as a whole number; an
// interval with FROM equal to TO keeps its FROM text; any other text is kept as it is. The sets
// keep their scenario texts when some scenario text is given. Throws StudyInputError for a bad
// interval or one of a year list, a list or range (neither mixes with sampling), n below 2, fewer
// sets than the varied inputs + 3, or more than `max_sets` (before drawing any).
LhsSets latin_hypercube_sets(const SetTexts& option_texts, int64_t n, uint64_t seed,
                             std::size_t max_sets = kMaxSets);

}  // namespace zentrel
