#pragma once

// The sweep chart of a study: the final risk of each set against the input its sets vary (one of
// the nine or a number of the scenario), a line per value of a second one, from the tallies the
// study keeps per set.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "plots/chart_inputs.h"
#include "study/charted_sets.h"
#include "study/study_plan.h"

namespace zentrel {

// The number `text` writes as a whole (strtod's reading); none for anything else or "".
std::optional<double> whole_number(const std::string& text);

// The title of an axis along `input`: the nine's from their table; a force's input its option
// and its unit.
std::string sweep_axis_title(const StudyInput& input);

// Every set's risk with its interval: against the one input the sets vary when each set's
// value of it is a number, else against the set's number; the sets with no run left out.
SetRiskChartInput set_risk_chart(const StudyPlan& plan, const std::vector<SetTally>& sets,
                                 const ChartCaption& caption);

// The sweep chart of a study's sets, their tallies in study order: none when the sets vary no
// input a sweep can take (sweep_axes), or some set's value is no number, or no set has runs.
// More than `most_lines` lines are cut to those of the lowest, middle and highest value.
std::optional<SweepChartInput> study_sweep(const StudyPlan& plan, const std::vector<SetTally>& sets,
                                           const ChartCaption& caption, std::size_t most_lines);

}  // namespace zentrel
