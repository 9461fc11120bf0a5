#pragma once

// The measures of a value each run has at its horizon (scenario/scenario_tally.h RunValueSums):
// the mean over the runs that have one, with its Student t 95% interval. Genetics gives them;
// the tables show them only where genetics' columns show, so that a table without it keeps its
// columns.

#include <array>
#include <optional>
#include <vector>

#include "scenario/scenario_tally.h"
#include "stats/statistics.h"
#include "study/measure_table.h"
#include "study/study_plan.h"

namespace zentrel {

// The mean of the sums' runs, with the sample standard deviation and mean -+ t(0.975, n - 1)
// sd / sqrt(n), its low end cut at 0 (no run value is negative), from two runs on; none without
// a run.
std::optional<MeanAndSpread> run_value_mean(const RunValueSums& sums);

// Each run value's measure, in the order of RunValue.
inline constexpr std::array<Measure, kRunValueCount> kRunValueMeasures{
    Measure::kGeneDiversity, Measure::kGeneDiversityRetained, Measure::kInbreedingMean,
    Measure::kAllelesMean};

// Whether a table with these scenario columns shown (kScenario's order) has the run values:
// when one of genetics' columns shows.
bool shows_run_values(const std::vector<bool>& shown);
// The same for a plan's tables.
bool shows_run_values(const StudyPlan& plan);

}  // namespace zentrel
