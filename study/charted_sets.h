#pragma once

// Which sets of a study the charts show, whatever the number of sets, so that a study of any
// size keeps only a tally per set: the extinction risk by year of every set when there are few,
// else of the sets with the lowest, middle and highest final risk, run again from their seeds
// (which repeats them exactly); the trajectory fan of the set with the middle final risk; and the
// inputs (the nine parameters and the scenario's) a sweep chart draws.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/parameter_table.h"
#include "study/sizes_growth.h"
#include "study/study_plan.h"
#include "study_input/study_inputs.h"

namespace zentrel {

// What a study keeps of a set for its charts.
struct SetTally {
  int64_t runs = 0;
  int64_t extinct = 0;
  std::vector<int32_t> sizes;  // pooled over the replicates, only while few sets are charted
  int32_t n_ini = 0;           // the size every run starts from: year 0 of the fan
  SizesGrowth growth = {};     // counts `sizes` against the memory room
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

// The text of `input` in set `set` (from 0): the scenario's off text when no set has a scenario.
std::string set_text(const StudyPlan& plan, std::size_t set, const StudyInput& input);

// The inputs whose texts differ between the plan's sets, in study_inputs()'s order: the nine in
// the window's row order, then the scenario's. Each points into study_inputs().
std::vector<const StudyInput*> varying_inputs(const StudyPlan& plan);

// The axes of a sweep chart of one or two varying inputs: the one with more distinct texts
// across (the first when both have as many), the other as lines. A year list is no number, so it
// never goes across: it makes the lines of the other input, or there is no sweep. Empty for any
// other number of inputs.
std::vector<const StudyInput*> sweep_axes(const StudyPlan& plan,
                                          const std::vector<const StudyInput*>& varying);

// The yearly sizes of every run of the set (from 0), its replicates in turn, run again from
// their seeds with the given agent budget.
std::vector<int32_t> rerun_set_sizes(const StudyPlan& plan, std::size_t set, int64_t agent_budget);

}  // namespace zentrel
