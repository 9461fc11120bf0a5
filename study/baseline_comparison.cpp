/*
 * Compares a set's extinction risk, final size and minimum abundance with a baseline's.
 * compare_runs treats the runs as two independent samples; compare_replicates takes differences
 * batch by batch and turns to compare_runs when fewer than two pairs remain. An estimate whose
 * input is missing stays as constructed.
 */
#include "study/baseline_comparison.h"

#include <vector>

#include "stats/comparison_intervals.h"

namespace zentrel {

namespace {

// Value and interval are filled separately: a side with a mean but no sd, as from a single run,
// still gives the difference, only without an interval.
Estimate mean_difference(const std::optional<MeanAndSpread>& a, int64_t na,
                         const std::optional<MeanAndSpread>& b, int64_t nb) {
  Estimate estimate;
  if (!a || !b) return estimate;
  estimate.value = a->mean - b->mean;
  if (a->sd && b->sd)
    if (const auto welch = welch_difference_95({a->mean, *a->sd, na}, {b->mean, *b->sd, nb}))
      estimate.interval_95 = welch->interval_95;
  return estimate;
}

// The value needs a baseline risk above 0. For a set with no extinct runs it is 0, while
// katz_ratio_95 works from counts with halves added, so the interval's ends are above 0.
Estimate risk_ratio(const SetMeasures& set, const SetMeasures& baseline) {
  Estimate estimate;
  const auto& p = set.extinction.share;
  const auto& q = baseline.extinction.share;
  if (p && q && *q > 0) estimate.value = *p / *q;
  estimate.interval_95 =
      katz_ratio_95(set.extinction.count, set.runs, baseline.extinction.count, baseline.runs);
  return estimate;
}

Estimate paired(const std::vector<double>& differences) {
  Estimate estimate;
  if (const auto t = paired_difference_95(differences)) {
    estimate.value = t->difference;
    estimate.interval_95 = t->interval_95;
  }
  return estimate;
}

}  // namespace

BaselineComparison compare_runs(const SetMeasures& set, const SetMeasures& baseline) {
  BaselineComparison comparison;
  if (set.extinction.share && baseline.extinction.share) {
    comparison.extinct_diff.value = *set.extinction.share - *baseline.extinction.share;
    comparison.extinct_diff.interval_95 = newcombe_difference_95(
        set.extinction.count, set.runs, baseline.extinction.count, baseline.runs);
  }
  comparison.extinct_ratio = risk_ratio(set, baseline);
  comparison.final_mean_diff =
      mean_difference(set.final_size, set.runs, baseline.final_size, baseline.runs);
  comparison.min_abundance_diff =
      mean_difference(set.minimum_abundance, set.runs, baseline.minimum_abundance, baseline.runs);
  return comparison;
}

BaselineComparison compare_replicates(std::span<const SetMeasures> set,
                                      std::span<const SetMeasures> baseline,
                                      const SetMeasures& pooled_set,
                                      const SetMeasures& pooled_baseline) {
  std::vector<double> risks, finals, minima;
  // Pairs are made by index alone, so place r must hold matching batches in both spans; the
  // surplus of the longer one is ignored.
  for (std::size_t r = 0; r < set.size() && r < baseline.size(); ++r) {
    const SetMeasures& a = set[r];
    const SetMeasures& b = baseline[r];
    // A pair with a batch of no runs tells nothing; it is left out.
    if (!a.extinction.share || !b.extinction.share || !a.final_size || !b.final_size) continue;
    // Risks of 0.3 and 0.5 against 0.1 and 0.2 give the differences 0.2 and 0.3, and paired() then
    // reports 0.25.
    risks.push_back(*a.extinction.share - *b.extinction.share);
    finals.push_back(a.final_size->mean - b.final_size->mean);
    minima.push_back(a.minimum_abundance->mean - b.minimum_abundance->mean);
  }
  // The three vectors grow together, so one size speaks for all. A single pair has no spread to
  // build an interval from.
  if (risks.size() < 2) return compare_runs(pooled_set, pooled_baseline);
  BaselineComparison comparison;
  comparison.paired = true;
  comparison.extinct_diff = paired(risks);
  // Taken from the pooled counts and not pair by pair, since a single baseline batch without
  // extinctions would have no ratio. Its interval is therefore not a paired one, though `paired`
  // is set.
  comparison.extinct_ratio = risk_ratio(pooled_set, pooled_baseline);
  comparison.final_mean_diff = paired(finals);
  comparison.min_abundance_diff = paired(minima);
  return comparison;
}

}  // namespace zentrel
