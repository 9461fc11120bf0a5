#pragma once

// Which sets of a study the charts show, whatever the number of sets, so that a study of any
// size keeps only a tally per set: the extinction risk by year of every set when there are few,
// else of the sets with the lowest, middle and highest final risk, run again from their seeds
// (which repeats them exactly); the trajectory fan of the set with the middle final risk; and the
// parameters a sweep chart draws.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/parameter_table.h"
#include "study/study_plan.h"

namespace zentrel {

// What a study keeps of a set for its charts.
struct SetTally {
  int64_t runs = 0;
  int64_t extinct = 0;
  std::vector<int32_t> sizes;  // pooled over the replicates, only while few sets are charted
};

struct ChartedSet {
  std::size_t set = 0;  // from 0, in study order
  std::string which;    // "lowest", "middle" or "highest" when chosen among many; else empty
};

struct ChartedSets {
  std::vector<ChartedSet> risk_lines;  // in the order the risk chart draws them
  std::optional<std::size_t> middle;   // the set of the fan chart: none when no set has runs
  bool rerun = false;                  // the sets' sizes were not kept: run them again
};

// Every set with runs when there are at most `most_lines` sets; else the sets with the lowest,
// middle and highest final risk among those with runs (ties in study order). The middle set is
// the one at half the sets with runs, sorted by final risk.
ChartedSets choose_charted_sets(const std::vector<SetTally>& sets, std::size_t most_lines);

// The parameters whose texts differ between the plan's sets, in the window's row order.
std::vector<Parameter> varying_parameters(const StudyPlan& plan);

// The axes of a sweep chart of one or two varying parameters: the one with more distinct texts
// across (the first when both have as many), the other as lines. Empty for any other number.
std::vector<Parameter> sweep_axes(const StudyPlan& plan, const std::vector<Parameter>& varying);

// The yearly sizes of every run of the set (from 0), its replicates in turn, run again from
// their seeds with the given agent budget.
std::vector<int32_t> rerun_set_sizes(const StudyPlan& plan, std::size_t set, int64_t agent_budget);

}  // namespace zentrel
