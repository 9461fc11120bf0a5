/*
 * Collects each set's replicate measures as batches finish, then compares the sets with the
 * baseline when the table or the chart is asked for. Nothing is cached: a comparison pools
 * whatever has arrived by then, so every batch must be in first. The table's columns and the
 * chart's points go through the same comparison and so agree. Plans and records count sets from 1,
 * the vectors here from 0.
 */
#include "plots/comparison_report.h"

#include <cstdio>

#include "study/pooled_measures.h"

namespace zentrel {

namespace {

// No value gives an empty cell rather than a zero.
std::string rounded(const std::optional<double>& value, int decimals) {
  if (!value) return "";
  char out[64];
  std::snprintf(out, sizeof out, "%.*f", decimals, *value);
  return out;
}

std::string interval_text(const Estimate& estimate, int decimals) {
  if (!estimate.interval_95) return "";
  return rounded(estimate.interval_95->low, decimals) + " to " +
         rounded(estimate.interval_95->high, decimals);
}

}  // namespace

// The plan is held by reference and must outlive the report. Each set gets its empty list here, so
// batches can be filed by index.
ComparisonReport::ComparisonReport(const StudyPlan& plan)
    : plan_(plan), replicates_(plan.sets.size()) {}

void ComparisonReport::batch_finished(const BatchRecord& record) {
  replicates_[static_cast<std::size_t>(record.set - 1)].push_back(record.measures);
}

std::optional<BaselineComparison> ComparisonReport::comparison(std::size_t set) const {
  const auto baseline = static_cast<std::size_t>(plan_.baseline - 1);
  if (set == baseline) return std::nullopt;
  const SetMeasures pooled = pooled_measures(replicates_[set]);
  const SetMeasures pooled_baseline = pooled_measures(replicates_[baseline]);
  // Runs on common seeds are compared through their replicates as well as the pooled measures;
  // otherwise the pooled measures are enough.
  return plan_.common_seeds
             ? compare_replicates(replicates_[set], replicates_[baseline], pooled, pooled_baseline)
             : compare_runs(pooled, pooled_baseline);
}

void ComparisonReport::add_columns(ReportTable& table) const {
  table.caption = "Each set against set " + std::to_string(plan_.baseline) + ", the baseline";
  table.header.insert(table.header.end(),
                      {"difference in risk", "95% interval", "risk ratio", "95% interval",
                       "difference of the mean final size", "95% interval",
                       "difference of the mean smallest size", "95% interval"});
  bool paired = false;
  for (std::size_t s = 0; s < replicates_.size() && s < table.rows.size(); ++s) {
    std::vector<std::string>& cells = table.rows[s];
    const auto compared = comparison(s);
    if (!compared) {
      cells.push_back("baseline");
      // The mark sits in the first added column; blanks fill the other seven, so the row ends as
      // wide as the header.
      cells.resize(table.header.size());
      continue;
    }
    // One paired comparison is enough to choose the paired note for the whole table.
    paired = paired || compared->paired;
    for (const auto& [estimate, decimals] :
         {std::pair{&compared->extinct_diff, 4}, std::pair{&compared->extinct_ratio, 3},
          std::pair{&compared->final_mean_diff, 1}, std::pair{&compared->min_abundance_diff, 1}}) {
      cells.push_back(rounded(estimate->value, decimals));
      cells.push_back(interval_text(*estimate, decimals));
    }
  }
  table.note = paired ? "Every set ran with the baseline's seeds: the differences' intervals are "
                        "paired t intervals over the replicates; the ratio's is Katz's."
                      : "Intervals: Wilson's for each risk, Newcombe's hybrid score for the "
                        "difference in risk, Katz's log method for the ratio, Welch's for the "
                        "differences of the means.";
}

DifferenceChartInput ComparisonReport::chart(const ChartCaption& caption) const {
  DifferenceChartInput input{plan_.baseline, {}, caption, horizon_of(plan_)};
  for (std::size_t s = 0; s < replicates_.size(); ++s) {
    const auto compared = comparison(s);
    // A point needs both a difference and its interval. Sets left out don't shift the others: with
    // baseline 1 of 3 sets, the points stand at 2 and 3.
    if (!compared || !compared->extinct_diff.value || !compared->extinct_diff.interval_95) continue;
    input.points.push_back({static_cast<double>(s + 1), *compared->extinct_diff.value,
                            compared->extinct_diff.interval_95->low,
                            compared->extinct_diff.interval_95->high});
  }
  return input;
}

}  // namespace zentrel
