#pragma once

// A set's runs against the baseline's: the difference and ratio of their extinction risks and
// the differences of their mean final size and mean smallest size, each with its 95% interval.
// Runs of one batch share a random stream, so run i of one set is not paired with run i of
// another even when both batches have one seed; with common seeds the pairs are the replicates.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "stats/statistics.h"
#include "study/measures.h"

namespace zentrel {

struct Estimate {
  std::optional<double> value;
  std::optional<Interval> interval_95;
};

struct BaselineComparison {
  Estimate extinct_diff;   // p_extinct - the baseline's: Newcombe's hybrid score interval
  Estimate extinct_ratio;  // p_extinct / the baseline's: Katz's log interval
  Estimate final_mean_diff;
  Estimate min_abundance_diff;  // of the mean smallest sizes
  bool paired = false;          // the intervals of the differences are over replicate pairs
};

// The comparison's columns, in the rows' order: each the estimate, then _low and _high.
struct ComparisonColumn {
  std::string_view column;
  std::string_view unit;
  std::string_view meaning;
  Estimate BaselineComparison::*estimate;
};
inline constexpr std::array<ComparisonColumn, 4> kComparisonColumns{{
    {"p_extinct_diff", "probability", "p_extinct minus the baseline's",
     &BaselineComparison::extinct_diff},
    {"p_extinct_ratio", "ratio", "p_extinct divided by the baseline's",
     &BaselineComparison::extinct_ratio},
    {"final_mean_diff", "animals", "final_mean minus the baseline's",
     &BaselineComparison::final_mean_diff},
    {"min_abundance_diff", "animals", "min_abundance_mean minus the baseline's",
     &BaselineComparison::min_abundance_diff},
}};

// Two independent sets of runs: Newcombe, Katz, and Welch's intervals of the means.
BaselineComparison compare_runs(const SetMeasures& set, const SetMeasures& baseline);

// Replicate r of the set against replicate r of the baseline, seeded alike: the differences'
// intervals are paired t intervals over the replicates' differences (of the shares and the
// means), the ratio's Katz's of the pooled runs. With fewer than two pairs, compare_runs of the
// pooled runs.
BaselineComparison compare_replicates(std::span<const SetMeasures> set,
                                      std::span<const SetMeasures> baseline,
                                      const SetMeasures& pooled_set,
                                      const SetMeasures& pooled_baseline);

}  // namespace zentrel
